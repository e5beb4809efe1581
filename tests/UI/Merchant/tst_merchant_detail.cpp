// The merchant page driven against the fake server: the three calls, the sections and their
// collapse, the store table with its fold, the product table, the footers and the site alert, the
// no-access look and the favourite.
#include "QpAlertView.h"
#include "QpApiFavorite.h"
#include "QpApiMerchant.h"
#include "QpApiProduct.h"
#include "QpApiStore.h"
#include "QpLabel.h"
#include "QpMerchantDetailViewController.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpTransformView.h"
#include "QpWebBrowserViewController.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The same id is sent in every request body, and the favourite rows and threeCalls compare against
// it.
constexpr qint64 kMerchantId = 1001;

// The defaults describe a merchant that does not forward to its own site and has no order address.
// A store count of 0 is expected to show as "门店：-" in sections().
QJsonObject merchant(bool external = false, const QString& orderUrl = QString(), const QString& phone = u"021-64380001"_s) {
    return {{u"merchantId"_s, kMerchantId}, {u"name"_s, u"绿野鲜果"_s}, {u"fullName"_s, u"上海绿野鲜果连锁有限公司"_s},
            {u"label"_s, u"鲜果直供"_s}, {u"productCount"_s, 4}, {u"storeCount"_s, 0}, {u"phoneNo"_s, phone},
            {u"description"_s, u"产地直采，当季水果次日达。"_s}, {u"isExternalForward"_s, external},
            {u"orderSyncPullUrl"_s, orderUrl}, {u"forwardButtonValue"_s, u"进入官网"_s},
            {u"serviceUrl"_s, u"https://shop.example.com/"_s}};
}

// Setting display to false gives the no-access page. The discount and the voucher (a balance of
// 50.5) fill rows that collapsedSections takes away again.
QJsonObject info(const QJsonObject& m = merchant(), bool favorited = false, bool display = true) {
    return {{u"display"_s, display}, {u"favorited"_s, favorited}, {u"merchant"_s, m},
            {u"discount"_s, QJsonObject{{u"name"_s, u"会员折扣"_s}, {u"content"_s, u"会员享9折优惠"_s}}},
            {u"isVoucherRecharge"_s, true},
            {u"merchantVoucher"_s, QJsonObject{{u"merchantName"_s, u"绿野鲜果"_s},
                                               {u"walletItem"_s, QJsonObject{{u"money"_s, 50.5}}}}}};
}

// Store ids start at 3001. The first store's distance is a single blank, which sections() expects
// to see as "0.00 km".
QJsonObject stores(int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{u"store"_s, QJsonObject{{u"storeId"_s, 3001 + i}, {u"name"_s, u"绿野鲜果%1号店"_s.arg(i + 1)},
                                                          {u"merchantLabel"_s, u"鲜果直供"_s}, {u"address"_s, u"漕溪北路88号"_s},
                                                          {u"distance"_s, i == 0 ? u" "_s : u"1.2km"_s}, {u"offlinePayType"_s, 2}}}});
    // Store lists sit under stores.list, while the product body below keeps its list at the top
    // level.
    return {{u"stores"_s, QJsonObject{{u"list"_s, list}, {u"hasMore"_s, false}}}};
}

// Product ids start at 5001, and the sale count of 12 appears on the page as "已售：12".
QJsonObject products(int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{u"product"_s, QJsonObject{{u"productId"_s, 5001 + i}, {u"productType"_s, 1},
                                                            {u"productName"_s, u"新疆阿克苏苹果%1"_s.arg(i + 1)},
                                                            {u"listStyle"_s, 1}, {u"saleCount"_s, 12}, {u"price"_s, 30},
                                                            {u"salePrice"_s, 25}, {u"canPickUp"_s, true}}}});
    return {{u"list"_s, list}, {u"hasMore"_s, false}};
}
}  // namespace

class TestMerchantDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void threeCalls();
    void sections();
    void collapsedSections();
    void headerShowsLogoAndNames();
    void voucherBalance_data();
    void voucherBalance();
    void storeFold();
    void storeHeights_data();
    void storeHeights();
    void productSection_data();
    void productSection();
    void footers_data();
    void footers();
    void siteAfterConfirmOnly_data();
    void siteAfterConfirmOnly();
    void noAccess();
    void favorite_data();
    void favorite();

private:
    // Registers the three answers, pushes a new page for kMerchantId and lets the delayed product
    // call finish before returning the page.
    QpMerchantDetailViewController* open(const QJsonObject& detail, const QJsonObject& storeBody = stores(2),
                                         const QJsonObject& productBody = products(2));
    // True only if the named child exists and is visible relative to the page, so a widget that
    // was never created counts as hidden.
    bool shown(const QString& name) const;
    // A fresh app is made in init() for every test, so server answers and recorded requests never
    // carry over between tests.
    std::unique_ptr<QpTestApp> m_app;
    QpNavigationController* m_nav = nullptr;
    QpMerchantDetailViewController* m_page = nullptr;
};

void TestMerchantDetail::init() {
    m_app = std::make_unique<QpTestApp>();
    // The root is a plain base controller, so the merchant page is pushed on top of it and the
    // navigation bar state belongs to the merchant page.
    m_nav = new QpNavigationController(new QpBaseViewController);
    m_app->env().window()->setRootViewController(m_nav);
}

void TestMerchantDetail::cleanup() {
    // The page pointer is cleared before the app is torn down, so no test keeps a pointer into the
    // destroyed window.
    m_page = nullptr;
    m_app.reset();
}

QpMerchantDetailViewController* TestMerchantDetail::open(const QJsonObject& detail, const QJsonObject& storeBody,
                                                         const QJsonObject& productBody) {
    // The answers must be registered before the push, because pushing the page is what sends the
    // first requests.
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantInfo.path(), 200, detail);
    m_app->server().answerStatus(QpApiStore::kGetStoresByMerchant.path(), 200, storeBody);
    m_app->server().answerStatus(QpApiProduct::kGetProducts.path(), 200, productBody);
    m_page = new QpMerchantDetailViewController;
    m_page->setMerchantId(kMerchantId);
    m_nav->pushViewController(m_page, false);
    // The first wait settles the info and store calls. Advancing 500 ms then fires the product
    // call, and the second wait lets that answer arrive.
    m_app->waitForIdle();
    m_app->advance(500);
    m_app->waitForIdle();
    return m_page;
}

bool TestMerchantDetail::shown(const QString& name) const {
    QWidget* widget = m_page->findChild<QWidget*>(name);
    return widget && widget->isVisibleTo(m_page);
}

// Info and stores at once, the products half a second later; every body carries the merchant.
void TestMerchantDetail::threeCalls() {
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantInfo.path(), 200, info());
    m_app->server().answerStatus(QpApiStore::kGetStoresByMerchant.path(), 200, stores(1));
    m_app->server().answerStatus(QpApiProduct::kGetProducts.path(), 200, products(1));
    m_page = new QpMerchantDetailViewController;
    m_page->setMerchantId(kMerchantId);
    m_nav->pushViewController(m_page, false);
    m_app->waitForIdle();
    // The info request carries only the merchant id.
    QCOMPARE(m_app->server().lastRequest(QpApiMerchant::kGetMerchantInfo.path()).bodyObject(), (QJsonObject{{u"merchantId"_s, kMerchantId}}));
    const QJsonObject storeBody = m_app->server().lastRequest(QpApiStore::kGetStoresByMerchant.path()).bodyObject();
    QCOMPARE(storeBody.value(u"merchantId"_s).toInteger(), kMerchantId);
    QCOMPARE(storeBody.value(u"pageSize"_s).toInt(), 100);
    QCOMPARE(storeBody.value(u"startIdx"_s).toInt(), 0);
    QCOMPARE(storeBody.value(u"clickSort"_s).toString(), u"desc"_s);
    // Only the presence of the coordinates is checked, not their values.
    QVERIFY(storeBody.contains(u"latitude"_s) && storeBody.contains(u"longitude"_s));
    // The product call has not been sent yet; at 499 ms it is still pending, and the final 1 ms
    // that reaches 500 ms sends it.
    QCOMPARE(m_app->server().requests(QpApiProduct::kGetProducts.path()).size(), 0);
    m_app->advance(499);
    QCOMPARE(m_app->server().requests(QpApiProduct::kGetProducts.path()).size(), 0);
    m_app->advance(1);
    m_app->waitForIdle();
    QCOMPARE(m_app->server().lastRequest(QpApiProduct::kGetProducts.path()).bodyObject(),
             (QJsonObject{{u"startIdx"_s, 0}, {u"pageSize"_s, 10}, {u"keyword"_s, u""_s}, {u"productCategoryIds"_s, u""_s},
                          {u"merchantId"_s, kMerchantId}, {u"orderBy"_s, u"order_number"_s}, {u"desc"_s, u"asc"_s}}));
    // A count of zero means every loading indicator started by the three calls was released again.
    QCOMPARE(m_page->countLoading(), quint64(0));
}

void TestMerchantDetail::sections() {
    open(info());
    const QStringList texts = QpTestUi::visibleTexts(m_page);
    // Among the texts, "50.50" comes from a voucher balance of 50.5, and "0.00 km" comes from the
    // first store's blank distance.
    for (const QString& text : {u"绿野鲜果"_s, u"上海绿野鲜果连锁有限公司"_s, u"商品：4"_s, u"门店：-"_s, u"021-64380001"_s,
                                u"会员折扣:会员享9折优惠"_s, u"现金券-绿野鲜果"_s, u"50.50"_s, u"收藏"_s, u"0.00 km"_s, u"已售：12"_s})
        QVERIFY2(texts.contains(text), qPrintable(text));
    QpTestUi::screenshot(m_app->env().window(), u"merchant_detail"_s);
}

// The header's tap areas take the band's whole height: the logo, the names and the favourite are
// drawn in full, not squeezed to a line.
void TestMerchantDetail::headerShowsLogoAndNames() {
    open(info());
    QWidget* header = m_page->findChild<QWidget*>(u"headerView"_s);
    QVERIFY(header);
    for (const QString& name : {u"introArea"_s, u"favoriteArea"_s})
        QCOMPARE(m_page->findChild<QWidget*>(name)->height(), header->height());
    for (const QString& name : {u"ibLogo"_s, u"ibName"_s, u"ibFullName"_s, u"ibStar"_s, u"ibFavText"_s}) {
        QWidget* part = m_page->findChild<QWidget*>(name);
        // Each part must be at least 16 high and lie entirely inside the header once mapped into
        // its coordinates.
        QVERIFY2(part && part->height() >= 16, qPrintable(name));
        const QRect inHeader(part->mapTo(header, QPoint(0, 0)), part->size());
        QVERIFY2(header->rect().contains(inHeader), qPrintable(name));
    }
    // The logo is expected to be square.
    QCOMPARE(m_page->findChild<QWidget*>(u"ibLogo"_s)->height(), m_page->findChild<QWidget*>(u"ibLogo"_s)->width());
}

void TestMerchantDetail::collapsedSections() {
    // Nothing to show: phone, discount, voucher and recharge collapse; the tables follow the header.
    QJsonObject bare = info(merchant(false, QString(), u"  "_s));
    // A blank phone, a missing voucher, recharge turned off and discount text that is only
    // whitespace each count as having nothing to show.
    bare.remove(u"merchantVoucher"_s);
    bare.insert(u"isVoucherRecharge"_s, false);
    bare.insert(u"discount"_s, QJsonObject{{u"name"_s, u"会员折扣"_s}, {u"content"_s, u" \n"_s}});
    open(bare);
    for (const QString& name : {u"phoneRow"_s, u"discountRow"_s, u"voucherRow"_s, u"rechargeRow"_s})
        QVERIFY2(!shown(name), qPrintable(name));
    // The store table stays visible because open() still answers with two stores.
    QVERIFY(shown(u"storeTable"_s));
    // The merchant does not forward, so neither footer is shown.
    QVERIFY(!shown(u"oneButtonFooter"_s) && !shown(u"twoButtonFooter"_s));
}

// Four stores: three rows with "还有1门店", then all with "收起" and the arrow half turned, then back.
// The cash-voucher balance to the cent like every amount: halves away from zero by the server's digits.
void TestMerchantDetail::voucherBalance_data() {
    // The amount travels as a QJsonValue so that a number, a string and an absent value can all be
    // tried.
    QTest::addColumn<QJsonValue>("money");
    QTest::addColumn<QString>("shown");
    QTest::newRow("number") << QJsonValue(50.5) << u"50.50"_s;
    // The double nearest 2.675 lies just below it, so rounding the binary value would give 2.67;
    // the expected 2.68 shows that the rounding follows the decimal digits.
    QTest::newRow("half a cent") << QJsonValue(2.675) << u"2.68"_s;
    QTest::newRow("text") << QJsonValue(u"2.675"_s) << u"2.68"_s;
    QTest::newRow("missing") << QJsonValue() << u"0.00"_s;
}

void TestMerchantDetail::voucherBalance() {
    QFETCH(QJsonValue, money);
    QFETCH(QString, shown);
    QJsonObject detail = info();
    QJsonObject wallet;
    // A default-constructed QJsonValue is Null, so the "missing" row leaves the wallet without a
    // money key and expects 0.00.
    if (!money.isNull()) wallet.insert(u"money"_s, money);
    detail.insert(u"merchantVoucher"_s, QJsonObject{{u"merchantName"_s, u"绿野鲜果"_s}, {u"walletItem"_s, wallet}});
    open(detail);
    QpLabel* balance = m_page->findChild<QpLabel*>(u"ibVoucherBalance"_s);
    QVERIFY(balance && balance->isVisibleTo(m_page));
    QCOMPARE(balance->text(), shown);
}

void TestMerchantDetail::storeFold() {
    open(info(), stores(4));
    QpTableView* table = m_page->storeTable();
    // The expected heights fit 42 + 80 per store row + 30 for the fold row: three rows plus the
    // fold give 312, and four rows plus the fold give 392.
    QCOMPARE(table->maximumHeight(), 312);
    QCOMPARE(m_page->numberOfRowsInSection(table, 0), 3);
    QVERIFY(QpTestUi::visibleTexts(m_page).contains(u"还有1门店"_s));
    auto* arrow = m_page->findChild<QpTransformView*>(u"moreshopArrow"_s);
    m_page->actionToggleStores();
    // Advancing 400 ms lets the fold animation finish before the heights and the arrow are read.
    m_app->advance(400);
    QCOMPARE(table->maximumHeight(), 392);
    QCOMPARE(m_page->numberOfRowsInSection(table, 0), 4);
    QCOMPARE(m_page->findChild<QpLabel*>(u"moreshopLabel"_s)->text(), u"收起"_s);
    // The opened arrow must be turned by π in either direction, to within 1e-6.
    QVERIFY(std::abs(std::abs(QpTransformView::rotationOf(arrow->transform())) - M_PI) < 1e-6);
    QpTestUi::screenshot(m_app->env().window(), u"merchant_detail_stores_open"_s);
    m_page->actionToggleStores();
    m_app->advance(400);
    QCOMPARE(table->maximumHeight(), 312);
    QCOMPARE(m_page->findChild<QpLabel*>(u"moreshopLabel"_s)->text(), u"还有1门店"_s);
    QVERIFY(std::abs(QpTransformView::rotationOf(arrow->transform())) < 1e-6);
}

void TestMerchantDetail::storeHeights_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("height");   // -1: collapsed
    // With no stores the table is hidden, so its height is not checked.
    QTest::newRow("none") << 0 << -1;
    QTest::newRow("one") << 1 << 122;
    QTest::newRow("three") << 3 << 282;
    QTest::newRow("five") << 5 << 312;
}

void TestMerchantDetail::storeHeights() {
    QFETCH(int, count);
    QFETCH(int, height);
    open(info(), stores(count));
    QCOMPARE(shown(u"storeTable"_s), height >= 0);
    if (height >= 0) QCOMPARE(m_page->storeTable()->maximumHeight(), height);
    // The fold text names the stores left hidden, so only five stores (5 − 3 = 2) show "还有2门店".
    QCOMPARE(QpTestUi::visibleTexts(m_page).contains(u"还有2门店"_s), count == 5);
}

void TestMerchantDetail::productSection_data() {
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rows");
    // A body without a list key still shows the section, at height 0 with no rows, while an empty
    // list hides it.
    QTest::newRow("no list") << QJsonObject{{u"hasMore"_s, false}} << true << 0 << 0;
    QTest::newRow("empty list") << products(0) << false << 0 << 0;
    QTest::newRow("two") << products(2) << true << 262 << 2;
    // Five products are capped at three rows.
    QTest::newRow("five") << products(5) << true << 402 << 3;
}

void TestMerchantDetail::productSection() {
    QFETCH(QJsonObject, answer);
    QFETCH(bool, shown);
    QFETCH(int, height);
    QFETCH(int, rows);
    open(info(), stores(1), answer);
    QCOMPARE(this->shown(u"productTable"_s), shown);
    if (shown) QCOMPARE(m_page->productTable()->maximumHeight(), height);
    // The row count is checked even when the section is hidden.
    QCOMPARE(m_page->numberOfRowsInSection(m_page->productTable(), 0), rows);
}

void TestMerchantDetail::footers_data() {
    QTest::addColumn<bool>("external");
    QTest::addColumn<QString>("orderUrl");
    QTest::addColumn<QString>("footer");   // empty: none
    // Without forwarding there is no footer even when an order address is set, and an order
    // address made only of spaces counts as none.
    QTest::newRow("not forwarding") << false << u"https://shop.example.com/orders"_s << QString();
    QTest::newRow("site and orders") << true << u"https://shop.example.com/orders"_s << u"twoButtonFooter"_s;
    QTest::newRow("site only") << true << QString() << u"oneButtonFooter"_s;
    QTest::newRow("orders of spaces") << true << u"   "_s << u"oneButtonFooter"_s;
}

void TestMerchantDetail::footers() {
    QFETCH(bool, external);
    QFETCH(QString, orderUrl);
    QFETCH(QString, footer);
    open(info(merchant(external, orderUrl)));
    QCOMPARE(shown(u"oneButtonFooter"_s), footer == u"oneButtonFooter"_s);
    QCOMPARE(shown(u"twoButtonFooter"_s), footer == u"twoButtonFooter"_s);
    if (!footer.isEmpty()) QpTestUi::screenshot(m_app->env().window(), u"merchant_detail_"_s + footer);
}

void TestMerchantDetail::siteAfterConfirmOnly_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("取消") << u"取消"_s << false;
    QTest::newRow("确认") << u"确认"_s << true;
}

void TestMerchantDetail::siteAfterConfirmOnly() {
    QFETCH(QString, button);
    QFETCH(bool, opens);
    open(info(merchant(true)));
    // Opening the site first raises a confirmation alert; only pressing 确认 may push the browser.
    m_page->actionSite();
    QVERIFY(QpTestUi::topAlert());
    QCOMPARE(QpTestUi::topAlert()->title(), u"提示"_s);
    QCOMPARE(QpTestUi::topAlert()->message(), u"您即将跳转到第三方的官网页面，确认跳转吗？"_s);
    QVERIFY(QpTestUi::pressAlertButton(button));
    m_app->waitForIdle();
    // qobject_cast returns null when the top controller is not a browser, which is what the 取消 row
    // expects.
    auto* browser = qobject_cast<QpWebBrowserViewController*>(m_nav->topViewController());
    QCOMPARE(browser != nullptr, opens);
}

void TestMerchantDetail::noAccess() {
    // Display false hides the page's contents even though the merchant is favourited and forwards
    // to its site.
    open(info(merchant(true), true, false), stores(2), products(2));
    QVERIFY(QpTestUi::visibleTexts(m_page).contains(u"抱歉，您暂时无权访问！"_s));
    QCOMPARE(m_nav->navigationBar()->titleText(), u"商户详情"_s);
    // The no-access page keeps the title and a fully opaque bar.
    QCOMPARE(m_nav->navigationBarAlpha(), 1.0);
    QVERIFY(!m_page->merchantDetail());
    QVERIFY(!shown(u"oneButtonFooter"_s));
    QpTestUi::screenshot(m_app->env().window(), u"merchant_detail_no_access"_s);
    m_page->actionFavorite();   // no merchant kept: nothing is sent
    m_app->waitForIdle();
    QCOMPARE(m_app->server().requests(QpApiFavorite::kAddFavoriteMerchant.path()).size(), 0);
}

void TestMerchantDetail::favorite_data() {
    QTest::addColumn<bool>("favorited");
    QTest::addColumn<int>("status");   // -1: the connection fails
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("after");
    QTest::newRow("add") << false << 200 << QpApiFavorite::kAddFavoriteMerchant.path() << QJsonObject{{u"merchantId"_s, kMerchantId}} << u"收藏成功"_s << u"已收藏"_s;
    // Removing a favourite sends merchantIds as a single number, not as an array.
    QTest::newRow("remove, a single number") << true << 200 << QpApiFavorite::kRemoveFavoriteMerchant.path() << QJsonObject{{u"merchantIds"_s, kMerchantId}}
                                             << u"取消成功"_s << u"收藏"_s;
    // A failed connection checks no toast, and the label must stay at 收藏.
    QTest::newRow("failed add") << false << -1 << QpApiFavorite::kAddFavoriteMerchant.path() << QJsonObject{{u"merchantId"_s, kMerchantId}} << QString()
                                << u"收藏"_s;
}

void TestMerchantDetail::favorite() {
    QFETCH(bool, favorited);
    QFETCH(int, status);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QString, toast);
    QFETCH(QString, after);
    open(info(merchant(), favorited));
    QCOMPARE(m_page->findChild<QpLabel*>(u"ibFavText"_s)->text(), favorited ? u"已收藏"_s : u"收藏"_s);
    // This answer is registered after open(), so it applies only to the request made by the click.
    if (status < 0) m_app->server().failTransport(path);
    else m_app->server().answerStatus(path, status, {{u"result"_s, true}});
    // The click goes to favoriteArea, the tap area that headerShowsLogoAndNames checks, rather
    // than to an action method.
    QTest::mouseClick(m_page->findChild<QWidget*>(u"favoriteArea"_s), Qt::LeftButton);
    m_app->waitForIdle();
    // Exactly one request must be sent, even when the connection fails.
    QCOMPARE(m_app->server().requests(path).size(), 1);
    QCOMPARE(m_app->server().lastRequest(path).bodyObject(), body);
    if (!toast.isEmpty()) QCOMPARE(QpTestUi::lastToast(), toast);
    QCOMPARE(m_page->findChild<QpLabel*>(u"ibFavText"_s)->text(), after);
    // The favourite request must release its loading indicator, whether it succeeds or fails.
    QCOMPARE(m_page->countLoading(), quint64(0));
}

QTEST_MAIN(TestMerchantDetail)
#include "tst_merchant_detail.moc"
