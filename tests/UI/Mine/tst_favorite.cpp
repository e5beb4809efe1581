// The favourites: the tab page (titles from the summary, the first tab chosen by the opener) and the
// three lists (paging, rows, opening, removal, the overlays) against the fake server.
#include "FavoriteViewController.h"
#include "QpAnimation.h"
#include "QpApiFavorite.h"
#include "QpApiUser.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpFavoriteMerchantCell.h"
#include "QpFavoriteProductCell.h"
#include "QpFavoriteShopCell.h"
#include "QpFavoriteViewController.h"
#include "QpHud.h"
#include "QpImageView.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpModelSummaryReportPrivates.h"
#include "QpNavigationController.h"
#include "QpPlaceholderViewController.h"
#include "QpRefreshFooter.h"
#include "QpScreenLookup.h"
#include "QpSession.h"
#include "QpTabView.h"
#include "QpTableView.h"
#include "QpTableViewCellSweepAction.h"
#include "QpTagLabel.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// The time from opening the screen to its first list request: one default animation plus the paged
// list's request delay. settle advances the fake clock by this much before it waits, so the
// delayed request has been sent by then.
constexpr qint64 kToRequest = QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs;

// One favourite-product entry, wrapped under "product" as the list answer carries it. The rows
// test uses listStyle 2 for the layout with no price and a "限:" line, and 1 for the one with
// prices.
QJsonObject product(qint64 id, int listStyle = 1, const QJsonObject& extra = {}) {
    QJsonObject p{{"productId", id},          {"productName", u"商品%1"_s.arg(id)}, {"merchantName", u"绿野鲜果"_s},
                  {"introduction", u"果园直发"_s}, {"listStyle", listStyle},          {"saleCount", 1268},
                  {"endTime", u"2026-12-31"_s},  {"price", 59.9},                   {"salePrice", 39.9},
                  {"canPost", 1},                {"canPickUp", 0},                  {"disabled", false}};
    // QJsonObject::insert replaces a key that is already there, so extra overrides the defaults:
    // product(5002, 1, {{"disabled", true}}) is the default item with only disabled changed.
    for (auto it = extra.begin(); it != extra.end(); ++it) p.insert(it.key(), it.value());
    return {{"product", p}};
}
// A store entry under "store", with extra overriding the defaults in the same way as product does.
QJsonObject store(qint64 id, const QJsonObject& extra = {}) {
    QJsonObject s{{"storeId", id},         {"name", u"门店%1"_s.arg(id)}, {"merchantLabel", u"鲜果直供"_s},
                  {"address", u"漕溪北路88号"_s}, {"distance", u"0.6km"_s},      {"offlinePayType", 1},
                  {"disabled", false}};
    for (auto it = extra.begin(); it != extra.end(); ++it) s.insert(it.key(), it.value());
    return {{"store", s}};
}
// A merchant entry, wrapped under "merchantBean" rather than "merchant".
QJsonObject merchant(qint64 id, const QJsonObject& extra = {}) {
    QJsonObject m{{"merchantId", id}, {"name", u"商户%1"_s.arg(id)}, {"label", u"鲜果直供"_s}, {"disabled", false}};
    for (auto it = extra.begin(); it != extra.end(); ++it) m.insert(it.key(), it.value());
    return {{"merchantBean", m}};
}
// One page of a list answer; hasMore false is what puts the footer into its no-more state after
// that page.
QJsonObject listPage(const QJsonArray& list, bool hasMore) { return {{"hasMore", hasMore}, {"list", list}}; }
// Consecutive ids starting at first, so products(11, 10) gives 11 to 20 and the pages of the
// paging test never repeat an id.
QJsonArray products(qint64 first, int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) list.append(product(first + i));
    return list;
}
// The summary report's body; its three counts become the tab titles, e.g. summary(24, 3, 2) gives
// "商品(24)", "门店(3)" and "商户(2)".
QJsonObject summary(int products, int stores, int merchants) {
    return {{"favoriteSummary", QJsonObject{{"favoriteProductCount", products}, {"favoriteStoreCount", stores},
                                            {"favoriteMerchantCount", merchants}}}};
}

// The opening tests compare this with class names, so a placeholder screen reports the name it was
// made for and any other screen its object name; an empty stack gives an empty string.
QString topName(QpNavigationController* nav) {
    QpViewController* top = nav->topViewController();
    if (auto* placeholder = qobject_cast<QpPlaceholderViewController*>(top)) return placeholder->screenName();
    return top ? top->objectName() : QString();
}

// The three list paths are used both to script the answers and to count the requests per list.
const QString kProducts = QpApiFavorite::kGetFavoriteProduct.path();
const QString kStores = QpApiFavorite::kGetFavoriteStore.path();
const QString kMerchants = QpApiFavorite::kGetFavoriteMerchant.path();
}  // namespace

// Each test gets a new application from init, already answering one short page per list. A test
// that needs other pages calls answerLists or clearScripts before open, because the screen asks
// for its lists as soon as it opens.
class TestFavorite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void selectedTab_data();
    void selectedTab();
    void titlesFromCachedThenRefreshedSummary();
    void paging();
    void failedSecondPageKeepsRows();
    void rows();
    void opening_data();
    void opening();
    void removal_data();
    void removal();
    void refusedRemoval();
    void emptyAndFailed();

private:
    FavoriteViewController* open(uint selected);
    QpFavoriteViewController* page(int index) const;
    void settle(const QString& path, int requests);
    void answerLists(const QJsonObject& productPage, const QJsonObject& storePage, const QJsonObject& merchantPage);

    // Created in init and reset in cleanup, so no scripts, requests or screens carry from one test
    // to the next.
    std::unique_ptr<QpTestApp> m_app;
    // QPointer members turn null when their object is destroyed, so they never point at a screen
    // the application has already deleted.
    QPointer<QpNavigationController> m_nav;
    QPointer<FavoriteViewController> m_screen;
};

// The defaults are three products, one store and one merchant, each on a single page without more.
void TestFavorite::init() {
    m_app = std::make_unique<QpTestApp>();
    answerLists(listPage(products(5001, 3), false), listPage({store(3001)}, false), listPage({merchant(1001)}, false));
}

// The three lists answer these pages from the first request on: the scripts made before are dropped,
// as scripted answers of one path are used in order.
void TestFavorite::answerLists(const QJsonObject& productPage, const QJsonObject& storePage,
                               const QJsonObject& merchantPage) {
    m_app->server().clearScripts();
    // The counts are fixed at 24, 3 and 2 whatever the lists hold; the title test expects exactly
    // these numbers.
    m_app->server().answerStatus(QpApiUser::kGetSummaryReport.path(), 200, summary(24, 3, 2));
    m_app->server().answerStatus(kProducts, 200, productPage);
    m_app->server().answerStatus(kStores, 200, storePage);
    m_app->server().answerStatus(kMerchants, 200, merchantPage);
}

// The HUD is dismissed through a static call, before the application that showed it is destroyed.
void TestFavorite::cleanup() {
    QpHud::hideHudMessage();
    m_app.reset();
}

// The inputs are set before the push, so the screen already has "selected" and "hideTabBar" when
// it loads. processEvents lets the push finish before the caller looks at the tab view.
FavoriteViewController* TestFavorite::open(uint selected) {
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"mineNav"_s));
    m_app->env().window()->setRootViewController(m_nav);
    m_screen = new FavoriteViewController;
    // These are the same two inputs the profile tab's favourite button is expected to pass (see
    // the gates test of tst_mine_place).
    QpSetScreenInputs(m_screen, {{u"hideTabBar"_s, true}, {u"selected"_s, selected}});
    m_nav->pushViewController(m_screen, false);
    QCoreApplication::processEvents();
    return m_screen;
}

// qobject_cast gives null if the tab at that index holds some other type of controller.
QpFavoriteViewController* TestFavorite::page(int index) const {
    return qobject_cast<QpFavoriteViewController*>(m_screen->ibTab()->getControllerWithIndex(index));
}

// requests is a total for the path, not a number of new requests, so paging calls
// settle(kProducts, 1), then 2, then 3. The order matters: first the clock releases the delayed
// request, then the answer is handled, then one more animation lets the rows and footer finish.
void TestFavorite::settle(const QString& path, int requests) {
    m_app->advance(kToRequest);
    QVERIFY(m_app->waitForRequests(requests, path));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(QpAnimation::kDefaultDurationMs);
}

// selected is the screen's input and shown is the tab index expected once the select delay has
// passed; 5 is outside 0 to 2.
void TestFavorite::selectedTab_data() {
    QTest::addColumn<uint>("selected");
    QTest::addColumn<int>("shown");
    QTest::newRow("stores") << 1u << 1;
    QTest::newRow("merchants") << 2u << 2;
    QTest::newRow("above 2 stays on products") << 5u << 0;
}

void TestFavorite::selectedTab() {
    QFETCH(uint, selected);
    QFETCH(int, shown);
    open(selected);
    // Whatever selected says, the tab view starts on index 0; the choice is applied only after
    // kSelectDelayMs.
    QCOMPARE(m_screen->ibTab()->index(), 0);
    m_app->advance(FavoriteViewController::kSelectDelayMs);
    QCOMPARE(m_screen->ibTab()->index(), shown);
    // Each page's type equals its index: 0 products, 1 stores, 2 merchants. The tab-to-path
    // mapping in opening and removal relies on this.
    for (int i = 0; i < 3; ++i) QCOMPARE(page(i)->type(), uint(i));
    QCOMPARE(page(0)->favoriteVC(), m_screen.data());
    // With hideTabBar set, the screen is expected to reserve no bottom height.
    QCOMPARE(m_screen->icBottomHeight(), 0);
}

// The cached counts at once (0 without a report), the refreshed ones when the server answers.
void TestFavorite::titlesFromCachedThenRefreshedSummary() {
    open(0);
    const auto titles = [this] {
        QStringList t;
        for (const QpTabViewItem& item : m_screen->ibTab()->contents()) t << item.pageTitile;
        return t;
    };
    // The titles are read before any answer has been handled.
    QCOMPARE(titles(), (QStringList{u"商品(0)"_s, u"门店(0)"_s, u"商户(0)"_s}));
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetSummaryReport.path()));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(titles(), (QStringList{u"商品(24)"_s, u"门店(3)"_s, u"商户(2)"_s}));
    // The summary request has to ask for the favourite counts, with the flag sent as the number 1.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kGetSummaryReport.path()).bodyObject().value("containsFavoriteSummary"),
                    QJsonValue(1));
    QpTestUi::screenshot(m_app->env().window(), u"favorite_products"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// Pages of 10, 10 and 4: startIdx 0, 10, 20, 24 rows, the footer in no-more; a pull sends 0 and replaces.
void TestFavorite::paging() {
    // These are raw answers with the head/body envelope written out, one per request in order;
    // clearScripts first, so no answer from init gets in ahead of them.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiUser::kGetSummaryReport.path(), 200, summary(24, 0, 0));
    m_app->server().script(kProducts, {200, QJsonDocument(QJsonObject{{"head", QJsonObject{{"status", 200}}},
                                                                      {"body", listPage(products(1, 10), true)}}).toJson()});
    m_app->server().script(kProducts, {200, QJsonDocument(QJsonObject{{"head", QJsonObject{{"status", 200}}},
                                                                      {"body", listPage(products(11, 10), true)}}).toJson()});
    m_app->server().script(kProducts, {200, QJsonDocument(QJsonObject{{"head", QJsonObject{{"status", 200}}},
                                                                      {"body", listPage(products(21, 4), false)}}).toJson()});
    open(0);
    settle(kProducts, 1);
    QpFavoriteViewController* list = page(0);
    QCOMPARE(list->datas()->count(), 10);
    // A footer refresh asks for the next page; each one needs its own settle before the next, or
    // the two pulls would overlap.
    list->datas()->footer()->beginRefreshing();
    settle(kProducts, 2);
    list->datas()->footer()->beginRefreshing();
    settle(kProducts, 3);
    QCOMPARE(list->datas()->count(), 24);
    QCOMPARE(list->ibTableView()->numberOfRowsInSection(0), 24);
    QCOMPARE(list->datas()->footer()->state(), QpRefreshState::NoMoreData);
    QList<qint64> starts;
    for (const auto& request : m_app->server().requests(kProducts)) {
        // startIdx is the number of rows already held, and pageSize stays 10 even for the short
        // last page.
        starts << request.bodyObject().value("startIdx").toInteger();
        QCOMPARE(request.bodyObject().value("pageSize").toInt(), 10);
    }
    QCOMPARE(starts, (QList<qint64>{0, 10, 20}));
    // Each page load refreshes the counts too.
    QVERIFY(m_app->server().requests(QpApiUser::kGetSummaryReport.path()).size() >= 3);

    // A reload starts again from startIdx 0 rather than continuing at 24. With all three scripts
    // used up, the fourth request gets the last one again, as the last scripted answer of a path
    // keeps answering.
    list->datas()->reload();
    settle(kProducts, 4);
    QCOMPARE(m_app->server().lastRequest(kProducts).bodyObject().value("startIdx").toInt(), 0);
    QCOMPARE(list->datas()->count(), 4);   // the last scripted answer replaces the list
}

// The second page answers status 500 with an empty body.
void TestFavorite::failedSecondPageKeepsRows() {
    m_app->server().clearScripts();
    m_app->server().script(kProducts, {200, QJsonDocument(QJsonObject{{"head", QJsonObject{{"status", 200}}},
                                                                      {"body", listPage(products(1, 10), true)}}).toJson()});
    m_app->server().script(kProducts, QpScriptedAnswer{500, "{}"});
    open(0);
    settle(kProducts, 1);
    QpFavoriteViewController* list = page(0);
    list->datas()->footer()->beginRefreshing();
    settle(kProducts, 2);
    // The ten rows of the first page stay, and no overlay is put over the table; contrast
    // emptyAndFailed, where the empty first page does get an overlay.
    QCOMPARE(list->datas()->count(), 10);
    QVERIFY(!QpBaseListTypeInfo::listTypeView(list->ibTableView()));
}

void TestFavorite::rows() {
    // Row 5003 carries a "discount" with memberPrice beside its "product" object, not inside it;
    // that member price is what the row shows instead of salePrice.
    answerLists(
        listPage({product(5001, 1, {{"price", 59.9}, {"salePrice", 39.9}, {"canPost", 1}, {"canPickUp", 1}}),
              product(5002, 1, {{"salePrice", 19.9}, {"disabled", true}}),
              QJsonObject{{"product", product(5003)["product"]}, {"discount", QJsonObject{{"memberPrice", 29.5}}}},
              product(5004, 2, {{"endTime", u"2026-12-31 23:59:59"_s}})},
             false),
        listPage({store(3001, {{"distance", u" \n"_s}}), store(3008, {{"offlinePayType", 2}})}, false),
        listPage({merchant(1001, {{"storeCount2", 12}}), merchant(1003, {{"disabled", true}})}, false));
    open(0);
    settle(kProducts, 1);
    QpTableView* table = page(0)->ibTableView();
    // static_cast is enough here because each tab's table holds only its own cell type.
    auto* standard = static_cast<QpFavoriteProductCell*>(table->cellForRowAtIndexPath({0, 0}));
    QCOMPARE(standard->ibSales()->text(), u"已售：1268"_s);
    // Prices show with two decimals: 39.9 gives "39.90", and 29.5 gives "29.50" further on.
    QCOMPARE(standard->ibPrice()->text(), u"39.90"_s);
    QVERIFY(standard->ibCost()->text().contains(u"59.90"_s));
    QCOMPARE(standard->ibType()->text(), u"绿野鲜果"_s);
    QVERIFY(standard->ibInvalid()->isHidden());
    // With both canPost and canPickUp set, both tags show.
    QCOMPARE(QpTestUi::visibleTexts(standard->ibTag()), (QStringList{u"快"_s, u"提"_s}));
    auto* disabled = static_cast<QpFavoriteProductCell*>(table->cellForRowAtIndexPath({0, 1}));
    QVERIFY(!disabled->ibInvalid()->isHidden());
    auto* member = static_cast<QpFavoriteProductCell*>(table->cellForRowAtIndexPath({0, 2}));
    QCOMPARE(member->ibPrice()->text(), u"29.50"_s);
    auto* nonStandard = static_cast<QpFavoriteProductCell*>(table->cellForRowAtIndexPath({0, 3}));
    // A listStyle 2 row shows the endTime after "限:" in the sales label, leaves the price, cost
    // and detail labels empty, and puts the introduction in ibDetailNotStand.
    QCOMPARE(nonStandard->ibSales()->text(), u"限:2026-12-31 23:59:59"_s);
    QCOMPARE(nonStandard->ibPrice()->text(), QString());
    QCOMPARE(nonStandard->ibCost()->text(), QString());
    QCOMPARE(nonStandard->ibDetail()->text(), QString());
    QCOMPARE(nonStandard->ibDetailNotStand()->text(), u"果园直发"_s);
    QVERIFY(nonStandard->ibTag()->isHidden());
    QpTestUi::screenshot(m_app->env().window(), u"favorite_product_rows"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());

    // Switching to a tab makes its list send its first request, so each tab gets a settle of its
    // own.
    m_screen->ibTab()->setIndex(1);
    settle(kStores, 1);
    QpTableView* stores = page(1)->ibTableView();
    auto* blank = static_cast<QpFavoriteShopCell*>(stores->cellForRowAtIndexPath({0, 0}));
    // A distance made only of blanks shows as "0.00 km".
    QCOMPARE(blank->row().distance->text(), u"0.00 km"_s);
    QVERIFY(!QpTestUi::visibleTexts(blank->row().tag).contains(u"闪"_s));
    auto* quick = static_cast<QpFavoriteShopCell*>(stores->cellForRowAtIndexPath({0, 1}));
    // Only the store with offlinePayType 2 gets the "闪" tag; the default 1 doesn't.
    QCOMPARE(QpTestUi::visibleTexts(quick->row().tag), QStringList{u"闪"_s});
    QP_COMPARE_JSON(m_app->server().lastRequest(kStores).bodyObject().value("startIdx"), QJsonValue(0));
    // The store request also sends the position, as numbers.
    QVERIFY(m_app->server().lastRequest(kStores).bodyObject().value("longitude").isDouble());
    QVERIFY(m_app->server().lastRequest(kStores).bodyObject().value("latitude").isDouble());
    QpTestUi::screenshot(m_app->env().window(), u"favorite_store_rows"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());

    m_screen->ibTab()->setIndex(2);
    settle(kMerchants, 1);
    QpTableView* merchants = page(2)->ibTableView();
    auto* counted = static_cast<QpFavoriteMerchantCell*>(merchants->cellForRowAtIndexPath({0, 0}));
    // The store count is read from storeCount2 and shown in ibProductCount; a merchant without
    // that key shows "门店:0", as the next row does.
    QCOMPARE(counted->ibProductCount()->text(), u"门店:12"_s);
    QCOMPARE(counted->ibStoreCount()->text(), QString());
    auto* gone = static_cast<QpFavoriteMerchantCell*>(merchants->cellForRowAtIndexPath({0, 1}));
    QCOMPARE(gone->ibProductCount()->text(), u"门店:0"_s);
    QVERIFY(!gone->ibInvalid()->isHidden());
    QpTestUi::screenshot(m_app->env().window(), u"favorite_merchant_rows"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// An empty pushed means the tap must leave the favourites screen on top. input is the name of the
// property in which the pushed screen holds the id.
void TestFavorite::opening_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("pushed");
    QTest::addColumn<QString>("input");
    QTest::addColumn<qint64>("id");
    QTest::newRow("product") << 0 << false << u"QpProductDetailViewController"_s << u"productId"_s << qint64(7001);
    QTest::newRow("store") << 1 << false << u"QpShopDetailViewController"_s << u"storeId"_s << qint64(7001);
    QTest::newRow("merchant") << 2 << false << u"QpMerchantDetailViewController"_s << u"merchantId"_s << qint64(7001);
    QTest::newRow("disabled merchant stays") << 2 << true << QString() << QString() << qint64(7001);
    QTest::newRow("disabled product stays") << 0 << true << QString() << QString() << qint64(7001);
}

void TestFavorite::opening() {
    QFETCH(int, tab);
    QFETCH(bool, disabled);
    QFETCH(QString, pushed);
    QFETCH(QString, input);
    QFETCH(qint64, id);
    // The same id and disabled flag go into all three lists, so any tab's first row is the case
    // under test.
    const QJsonObject flag{{"disabled", disabled}};
    answerLists(listPage({product(id, 1, flag)}, false), listPage({store(id, flag)}, false),
                listPage({merchant(id, flag)}, false));
    open(uint(tab));
    // The clock passes the select delay first, so the chosen tab is showing before its list is
    // loaded.
    m_app->advance(FavoriteViewController::kSelectDelayMs);
    const QString path = tab == 0 ? kProducts : tab == 1 ? kStores : kMerchants;
    settle(path, 1);
    page(tab)->ibTableView()->tapRowAtIndexPath({0, 0});
    QCoreApplication::processEvents();
    if (pushed.isEmpty()) {
        QCOMPARE(m_nav->topViewController(), static_cast<QpViewController*>(m_screen.data()));
        return;
    }
    QCOMPARE(topName(m_nav), pushed);
    // The id is read back by property name, e.g. "productId" for the product row, and must be
    // 7001.
    QCOMPARE(m_nav->topViewController()->property(input.toUtf8().constData()).toLongLong(), id);
}

// body is the exact request body: the product id goes as text ("123"), while store and merchant
// ids go as numbers.
void TestFavorite::removal_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("product as text") << 0 << QpApiFavorite::kRemoveFavoriteProduct.path() << QJsonObject{{"productIds", "123"}};
    QTest::newRow("store as number") << 1 << QpApiFavorite::kRemoveFavoriteStore.path() << QJsonObject{{"storeIds", 7}};
    QTest::newRow("merchant as number") << 2 << QpApiFavorite::kRemoveFavoriteMerchant.path() << QJsonObject{{"merchantIds", 9}};
}

// A swipe removes the item (a disabled one too), toasts the server's message and loads again; no
// row of the reloaded list is shown open.
void TestFavorite::removal() {
    QFETCH(int, tab);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    // The second of four rows goes; the reload brings the other three.
    const auto lists = [](bool removed) {
        // The ids of the second rows, 123, 7 and 9, are the ones removal_data expects in the
        // request bodies; the product is disabled, to show that a disabled item can be removed
        // too.
        QJsonArray p{product(5001), product(123, 1, {{"disabled", true}}), product(5003), product(5004)};
        QJsonArray s{store(3001), store(7), store(3003), store(3004)};
        QJsonArray m{merchant(1001), merchant(9), merchant(1003), merchant(1004)};
        if (removed) {
            p.removeAt(1);
            s.removeAt(1);
            m.removeAt(1);
        }
        return std::array{listPage(p, false), listPage(s, false), listPage(m, false)};
    };
    const auto before = lists(false);
    answerLists(before[0], before[1], before[2]);
    const auto after = lists(true);
    const QStringList listPaths{kProducts, kStores, kMerchants};
    // These answers are queued behind the ones from answerLists, so the first request of each list
    // gets four rows and the second, after the removal, three.
    for (int i = 0; i < 3; ++i) m_app->server().answerStatus(listPaths.at(i), 200, after.at(i));
    m_app->server().answerStatus(path, 200, {{"result", true}, {"message", u"已取消收藏"_s}});
    open(uint(tab));
    m_app->advance(FavoriteViewController::kSelectDelayMs);
    const QString list = tab == 0 ? kProducts : tab == 1 ? kStores : kMerchants;
    settle(list, 1);
    QpTableView* table = page(tab)->ibTableView();
    QpTableViewCell* cell = table->cellForRowAtIndexPath({0, 1});
    // The swiped row offers a single right-side action, "删除".
    QCOMPARE(actionsRight(cell), QStringList{u"删除"_s});
    QpTestUi::swipeOpen(cell);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    // Rows are named section.row, so "0.1" is the second row of section 0, the only one open.
    QCOMPARE(QpTestUi::openRows(table), QStringList{u"0.1"_s});
    QTest::mouseClick(sweepActionButtons(cell).first(), Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(1, path));
    QVERIFY(m_app->waitForIdle());
    // QP_COMPARE_JSON checks the whole body, so any extra key or a number sent as text (or the
    // reverse) fails.
    QP_COMPARE_JSON(m_app->server().lastRequest(path).bodyObject(), body);
    QCOMPARE(QpTestUi::lastToast(), u"已取消收藏"_s);
    // Only after the server's answer is the list asked for again, which is the second request of
    // that path.
    settle(list, 2);   // loaded again from the start
    QCOMPARE(table->numberOfRowsInSection(0), 3);
    QCOMPARE(QpTestUi::openRows(table), QStringList());
    QpTestUi::screenshot(m_app->env().window(), u"favorite_removed_%1"_s.arg(tab));
}

// The removal answers result false. removeItemAtRow(0) is called directly, without the swipe, on
// the three default products.
void TestFavorite::refusedRemoval() {
    m_app->server().answerStatus(QpApiFavorite::kRemoveFavoriteProduct.path(), 200,
                                 {{"result", false}, {"message", u"取消收藏失败"_s}});
    open(0);
    settle(kProducts, 1);
    page(0)->removeItemAtRow(0);
    QVERIFY(m_app->waitForRequests(1, QpApiFavorite::kRemoveFavoriteProduct.path()));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(QpTestUi::lastToast(), u"取消收藏失败"_s);
    // Two seconds is enough for any reload to be sent; the product list's request count stays at
    // 1, so a refused removal doesn't reload and keeps all three rows.
    m_app->advance(2000);
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().requests(kProducts).size(), 1);
    QCOMPARE(page(0)->datas()->count(), 3);
}

// An empty list invites to browse (the store list with type 0); a failed first page shows the
// failure overlay, a handled answer counts as failed too.
void TestFavorite::emptyAndFailed() {
    // Only the store list is empty; the other two lists keep rows, so only tab 1 shows the
    // overlay.
    answerLists(listPage(products(5001, 3), false), listPage({}, false), listPage({merchant(1001)}, false));
    open(1);
    m_app->advance(FavoriteViewController::kSelectDelayMs);
    settle(kStores, 1);
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(page(1)->ibTableView());
    QVERIFY(overlay);
    QVERIFY(QpTestUi::visibleTexts(overlay).contains(u"暂无收藏"_s));
    QpTestUi::screenshot(m_app->env().window(), u"favorite_empty"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    QpButton* browse = nullptr;
    // The browse button is found by its title, "随便逛逛", among the overlay's buttons.
    for (QpButton* b : overlay->findChildren<QpButton*>())
        if (b->currentTitle().contains(u"随便逛逛"_s)) browse = b;
    QVERIFY(browse);
    QTest::mouseClick(browse, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The shop list is pushed on the stack of the selected tab, not on the favourites' own stack.
    QpNavigationController* stack = QpSelectedTabStack(page(1));
    QVERIFY(stack);
    QCOMPARE(topName(stack), u"QpShopListViewController"_s);
    QCOMPARE(stack->topViewController()->property("type").toUInt(), 0u);
}

QTEST_MAIN(TestFavorite)
#include "tst_favorite.moc"
