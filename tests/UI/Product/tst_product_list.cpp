// The product list and its filter page driven against the fake server with the manual clock.
#include "QpAnimation.h"
#include "QpApiMerchant.h"
#include "QpApiProduct.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpCategaryViewController.h"
#include "QpSearchViewController.h"
#include "QpCollectionView.h"
#include "QpDropListView.h"
#include "QpDropListViewButtonTypeBase.h"
#include "QpDropListViewOption.h"
#include "QpHud.h"
#include "QpImageView.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelProductItem.h"
#include "QpNaviSearchBox.h"
#include "QpNavigationController.h"
#include "QpProductFilterViewController.h"
#include "QpProductListCollectionViewCell.h"
#include "QpProductListViewController.h"
#include "QpRefreshFooter.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSelectedViewController.h"
#include "QpSwitch.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpSessionToken.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpProductDetailViewController.h"
#include "QpNetworking.h"
#include "QpSetting.h"
#include "QpUserDefaults.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// The sum of the default animation duration and the paged list's default request delay. After an
// action that reloads the list, the tests advance the manual clock by this much before they expect
// the new request.
constexpr qint64 kPullToRequest = QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs;
// Adds the list's loading-data delay to kPullToRequest. It covers the time from showing a freshly
// opened list until its first products request is sent.
constexpr qint64 kOpenToRequest = QpPagedListBase::kLoadingDataDelayMs + kPullToRequest;
// Names are picked by product id modulo the list size. With six names, id 1 gets the second name
// and id 6 wraps back to the first.
const QStringList kNames{u"赣南脐橙 5斤装"_s, u"禾木挂耳咖啡 10包装"_s, u"东北五常大米 5kg"_s, u"有机纯牛奶 250ml×12"_s,
                         u"城隍庙五香豆 礼盒装"_s, u"无线蓝牙耳机 Pro"_s};

// Builds one list entry wrapped under "product". Any key in extra replaces the default of the same
// name. For example, productItem(1, {}, 35.9) carries saleCount 101, which the row test expects as
// "已售：101".
QJsonObject productItem(int id, const QJsonObject& extra = {}, const QJsonValue& memberPrice = {}) {
    QJsonObject product{{u"productId"_s, id}, {u"productType"_s, 1}, {u"productName"_s, kNames.at(id % kNames.size())},
                        {u"introduction"_s, u"产地直发，次日送达"_s}, {u"merchantName"_s, u"绿野鲜果"_s},
                        {u"listStyle"_s, 1}, {u"saleCount"_s, 100 + id}, {u"price"_s, 59.9}, {u"salePrice"_s, 39.9},
                        {u"canPost"_s, 1}, {u"canPickUp"_s, 1}, {u"endTime"_s, u"2026-12-31"_s}};
    // QJsonObject::insert overwrites an existing key, so a caller can turn off a delivery way or
    // change listStyle without rebuilding the whole product.
    for (auto it = extra.begin(); it != extra.end(); ++it) product.insert(it.key(), it.value());
    QJsonObject item{{u"product"_s, product}};
    if (!memberPrice.isUndefined()) item.insert(u"discount"_s, QJsonObject{{u"memberPrice"_s, memberPrice}});
    return item;
}

// Builds a full answer with status 200 and count entries whose ids run from first to
// first+count-1. For example, page(21, 4, false) holds ids 21 to 24 and tells the list there is
// nothing more.
QJsonObject page(int first, int count, bool hasMore) {
    QJsonArray list;
    for (int i = first; i < first + count; ++i) list.append(productItem(i));
    return {{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, QJsonObject{{u"list"_s, list}, {u"hasMore"_s, hasMore}}}};
}

// The exact ten-key body the products request carries for a list opened with no inputs and no
// taps. Each row of the request tests passes only the keys it expects to differ.
QJsonObject body(const QJsonObject& changes = {}) {
    QJsonObject b{{u"startIdx"_s, 0}, {u"pageSize"_s, 10}, {u"keyword"_s, u""_s}, {u"productCategoryIds"_s, u""_s},
                  {u"merchantId"_s, 0}, {u"orderBy"_s, u"saleCount"_s}, {u"desc"_s, u"desc"_s}, {u"pickUp"_s, 0},
                  {u"startMoney"_s, 0}, {u"endMoney"_s, 0}};
    for (auto it = changes.begin(); it != changes.end(); ++it) b.insert(it.key(), it.value());
    return b;
}

// Wraps a category model with just an id and a name. The data rows use -1 for the "all categories"
// entry and positive ids for real categories.
QpProductCategoryRef category(qint64 id, const QString& name) {
    QpModelProductCategoryItem item;
    item.productCategoryId = QpNumber(id);
    item.name = QpText(name);
    return QpProductCategoryRef(item);
}
}  // namespace

// Each test gets a fresh QpTestApp from init and loses it in cleanup. m_list is a QPointer, so it
// reads as null once the controller it points to is destroyed with the app.
class TestProductList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void requestBody_data();
    void requestBody();
    void paging();
    void laterPageWithoutRows_data();
    void laterPageWithoutRows();
    void olderAnswerDropped();
    void firstPageOverlays_data();
    void firstPageOverlays();
    void rowFill_data();
    void rowFill();
    void upToTopThreshold();
    void opensDetailCategoryAndSearch();
    void merchantSections_data();
    void merchantSections();
    void filterPage_data();
    void filterPage();
    void againstSandbox();

private:
    // Instantiates the list from the product storyboard, applies the inputs, makes it the root of
    // a new navigation controller and advances through the first request. It returns nullptr when
    // the screen cannot be made or the inputs are rejected, so callers wrap it in QVERIFY.
    QpProductListViewController* open(const QVariantMap& inputs = {});
    // The requests count is cumulative over the whole test, not the number of new requests.
    // advance(0) at the end runs whatever timers came due while the answers were being handled.
    void settle(qint64 ms, int requests);
    // Queues one answer for the products path. The tests queue answers in the order they expect
    // the requests. With hold set, the answer waits until releaseHeld is called.
    void script(const QJsonObject& json, bool hold = false);
    // Row product ids as strings, in the order the list holds them, so a test can compare which
    // page the list is showing.
    QStringList names() const;
    // Opens the filter page from the fourth drop-list button and waits for its one merchants
    // request. It returns nullptr if the top screen is not the filter page or the request never
    // completes.
    QpProductFilterViewController* openFilter();
    QpNavigationController* nav() const { return m_list->navigationController(); }
    // A PNG of the window once the refresh header has closed.
    void shot(const QString& name) {
        // Waits one default animation first so the picture does not catch the header half closed.
        m_app->advance(QpAnimation::kDefaultDurationMs);
        QpTestUi::screenshot(m_app->env().window(), name);
    }

    std::unique_ptr<QpTestApp> m_app;
    QPointer<QpProductListViewController> m_list;
};

void TestProductList::init() {
    // A new app, window and fake server for every test function and every data row, so scripted
    // answers and request logs never carry over.
    m_app = std::make_unique<QpTestApp>();
    // Fixes the window height so screenshots and point-based taps land on the same layout in every
    // run.
    m_app->env().window()->resize(QpScreen::width(), 667);
}

void TestProductList::cleanup() {
    // This is a static call, so it is made before the app is reset; any message shown by a failing
    // test is cleared.
    QpHud::hideHudMessage();
    m_app.reset();
}

void TestProductList::script(const QJsonObject& json, bool hold) {
    QpScriptedAnswer a;
    a.body = QJsonDocument(json).toJson(QJsonDocument::Compact);
    // With hold set, the server keeps the answer back until releaseHeld, which lets a test let a
    // newer request overtake it.
    a.hold = hold;
    // Only the products path is scripted here; the merchants answer in filterPage goes through
    // answerStatus instead.
    m_app->server().script(QpApiProduct::kGetProducts.path(), a);
}

void TestProductList::settle(qint64 ms, int requests) {
    m_app->advance(ms);
    // Fails the test if the total number of products requests never reaches requests.
    QVERIFY(m_app->waitForRequests(requests, QpApiProduct::kGetProducts.path()));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
}

QpProductListViewController* TestProductList::open(const QVariantMap& inputs) {
    m_list = qobject_cast<QpProductListViewController*>(
        QpScreenRegistry::instantiate(u"ProductStoryboard"_s, u"QpProductListViewController"_s));
    // A failed instantiation or rejected inputs stop here before anything is shown, leaving m_list
    // possibly null.
    if (!m_list || !QpSetScreenInputs(m_list, inputs)) return nullptr;
    m_app->env().window()->setRootViewController(new QpNavigationController(m_list));
    // Opening must produce exactly the first request: one in total so far.
    settle(kOpenToRequest, 1);
    return m_list;
}

QStringList TestProductList::names() const {
    QStringList out;
    // productId is read as an int and turned into text, so names() gives values such as "31"
    // rather than the product names.
    for (const auto& row : m_list->products()->rows()) out << QString::number(row->product->productId.toInt());
    return out;
}

// The ten keys of the list request after the screen opened with its inputs and the user did one thing.
void TestProductList::requestBody_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<bool>("salesOn");
    QTest::addColumn<QString>("title");   // the search box's text

    // The search box's default placeholder, expected whenever no usable keyword reached the
    // screen.
    const QString none = u"输入关键字搜索"_s;
    QTest::newRow("no input") << QVariantMap{} << QString() << body() << true << none;
    // A keyword of only spaces is treated as none: an empty keyword is sent and the default
    // placeholder shows.
    QTest::newRow("blank keyword") << QVariantMap{{u"keyWords"_s, u"   "_s}} << QString() << body() << true << none;
    // A keyword with real text is sent and shown with its spaces kept.
    QTest::newRow("padded keyword") << QVariantMap{{u"keyWords"_s, u" 咖啡 "_s}} << QString()
                                    << body({{u"keyword"_s, u" 咖啡 "_s}}) << true << u" 咖啡 "_s;
    // Category id -1 leaves productCategoryIds as the empty string, as if no category were given.
    QTest::newRow("all categories") << QVariantMap{{u"productCategory"_s, QVariant::fromValue(category(-1, u"全部分类"_s))}}
                                    << QString() << body() << true << none;
    // A real category is sent as the number 201, not as text.
    QTest::newRow("a category") << QVariantMap{{u"productCategory"_s, QVariant::fromValue(category(201, u"新鲜水果"_s))}}
                                << QString() << body({{u"productCategoryIds"_s, 201}}) << true << none;
    // With only a merchant, the list sorts by order_number ascending and the sales button starts
    // off.
    QTest::newRow("merchant without keyword")
        << QVariantMap{{u"merchantId"_s, 1007}} << QString()
        << body({{u"merchantId"_s, 1007}, {u"orderBy"_s, u"order_number"_s}, {u"desc"_s, u"asc"_s}}) << false << none;
    // When a keyword is also given, the default sales-descending sort is kept in the body, yet the
    // sales button still reads off.
    QTest::newRow("merchant with keyword") << QVariantMap{{u"merchantId"_s, 1007}, {u"keyWords"_s, u"咖啡"_s}} << QString()
                                           << body({{u"merchantId"_s, 1007}, {u"keyword"_s, u"咖啡"_s}}) << false << u"咖啡"_s;
    // The bar ignores a tap on "销量" while it is on: the second tap sends nothing and the sort stays.
    QTest::newRow("sales tapped twice") << QVariantMap{{u"merchantId"_s, 1007}} << u"sales sales"_s
                                        << body({{u"merchantId"_s, 1007}}) << true << none;
    // One tap on the price button sorts ascending; a second tap on the same button flips to
    // descending.
    QTest::newRow("price up") << QVariantMap{} << u"price"_s << body({{u"orderBy"_s, u"price"_s}, {u"desc"_s, u"asc"_s}})
                              << false << none;
    QTest::newRow("price down") << QVariantMap{} << u"price price"_s
                                << body({{u"orderBy"_s, u"price"_s}, {u"desc"_s, u"desc"_s}}) << false << none;
    // Goes through filteredProduct directly rather than the filter page; the four arguments map to
    // pickUp, merchantId, startMoney and endMoney.
    QTest::newRow("filter confirmed") << QVariantMap{} << u"filter"_s
                                      << body({{u"pickUp"_s, 1}, {u"merchantId"_s, 1008}, {u"startMoney"_s, 12.5},
                                               {u"endMoney"_s, 3}})
                                      << true << none;
}

void TestProductList::requestBody() {
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, action);
    QFETCH(QJsonObject, expected);
    QFETCH(bool, salesOn);
    QFETCH(QString, title);
    // Every products request in this test gets the same three-row page, however many are sent.
    script(page(1, 3, false));
    QVERIFY(open(inputs));
    // An empty action gives no steps, so only the opening request is checked.
    const QStringList steps = action.split(u' ', Qt::SkipEmptyParts);
    // Counts the total products requests expected so far, starting with the one sent on opening.
    int requests = 1;
    for (const QString& step : steps) {
        QpDropListView* bar = m_list->ibDropList();
        // The sales state is read before the tap, because a tap on an already-on sales button must
        // send nothing.
        const bool salesWasOn = bar->getSelectedDobuleButtonStatusWithButtonIndex(1);
        if (step == u"filter") m_list->filteredProduct(true, 1008, 12.5, 3);   // a lower bound above the upper one goes as it is
        else bar->actionDropListButton(bar->button(step == u"sales" ? 1 : 2));
        if (step == u"sales" && salesWasOn) {
            // The clock runs just as long as for a real reload, so a late request would still be
            // caught by the count check at the end.
            m_app->advance(QpPagedListBase::kLoadingDataDelayMs + kPullToRequest);
            QVERIFY(m_app->waitForIdle());
            continue;
        }
        // Each counted step must push the total up by exactly one.
        settle(QpPagedListBase::kLoadingDataDelayMs + kPullToRequest, ++requests);
        // "销量" sorts by sales, descending, whether the tap turned the button on or off.
        if (step == u"sales") QP_COMPARE_JSON(QJsonValue(m_app->server().lastRequest(QpApiProduct::kGetProducts.path()).bodyObject()), QJsonValue(expected));
    }
    // Proves the ignored tap in "sales tapped twice" sent nothing: that row expects two requests
    // in all.
    QCOMPARE(m_app->server().requests(QpApiProduct::kGetProducts.path()).size(), requests);
    QP_COMPARE_JSON(QJsonValue(m_app->server().lastRequest(QpApiProduct::kGetProducts.path()).bodyObject()), QJsonValue(expected));
    QCOMPARE(m_list->ibDropList()->getSelectedDobuleButtonStatusWithButtonIndex(1), salesOn);
    // The box is found anywhere under the window because it lives in the navigation bar, not in
    // the list.
    auto* box = m_app->env().window()->findChild<QpNaviSearchBox*>();
    QVERIFY(box);
    QCOMPARE(box->placeholderText(), title);
}

// Pages of ten: startIdx follows the rows received; a page saying there is no more ends paging.
void TestProductList::paging() {
    // Three answers in request order: two full pages of ten with more to come, then a short last
    // page of four.
    script(page(1, 10, true));
    script(page(11, 10, true));
    script(page(21, 4, false));
    QVERIFY(open());
    // After a full first page that says more is coming, the load-more footer is shown.
    QVERIFY(m_list->products()->footer()->isHidden() == false);
    for (int n = 2; n <= 3; ++n) {
        // Scrolling to the maximum offset is what asks for the next page.
        m_list->collectionView()->setContentOffset(m_list->collectionView()->maximumContentOffset());
        // The delay here leaves out the loading-data delay and the animation, because paging
        // starts from a scroll rather than a reload.
        settle(QpPagedListBase::kDefaultRequestDelayMs, n);
    }
    QList<int> starts;
    for (const auto& r : m_app->server().requests(QpApiProduct::kGetProducts.path())) starts << r.bodyObject().value(u"startIdx"_s).toInt();
    // startIdx grows by the rows received so far: 0, then 10 after the first page, then 20 after
    // the second.
    QCOMPARE(starts, (QList<int>{0, 10, 20}));
    // 10 + 10 + 4 = 24 rows, in both the model and the grid.
    QCOMPARE(m_list->products()->count(), 24);
    QCOMPARE(m_list->collectionView()->numberOfItemsInSection(0), 24);
    // The last page's hasMore false puts the footer into NoMoreData, so no fourth request follows.
    QCOMPARE(m_list->products()->footer()->state(), QpRefreshState::NoMoreData);
    QCOMPARE(m_list->countLoading(), 0u);
}

void TestProductList::laterPageWithoutRows_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty") << u"empty"_s;
    QTest::newRow("handled status") << u"handled"_s;
    QTest::newRow("HTTP error") << u"http"_s;
}

// A later page that brings nothing keeps the rows shown and ends paging.
void TestProductList::laterPageWithoutRows() {
    QFETCH(QString, kind);
    script(page(1, 10, true));
    // The second page is empty but still says hasMore true; the test expects paging to end anyway.
    if (kind == u"empty") script(page(11, 0, true));
    else if (kind == u"handled") m_app->server().answerStatus(QpApiProduct::kGetProducts.path(), 301, {}, {{u"exception"_s, u"系统繁忙"_s}});
    else m_app->server().script(QpApiProduct::kGetProducts.path(), QpScriptedAnswer{500, "{}"});
    QVERIFY(open());
    m_list->collectionView()->setContentOffset(m_list->collectionView()->maximumContentOffset());
    // The second request is the one that fails or comes back empty.
    settle(QpPagedListBase::kDefaultRequestDelayMs, 2);
    QCOMPARE(m_list->products()->count(), 10);
    QCOMPARE(m_list->collectionView()->numberOfItemsInSection(0), 10);
    // With rows already on screen, no overlay is put over the grid.
    QVERIFY(!QpBaseListTypeInfo::listTypeView(m_list->gridArea()));
    QCOMPARE(m_list->products()->footer()->state(), QpRefreshState::NoMoreData);
}

// A sort change while the first page is on its way: the older answer, released last, is dropped.
void TestProductList::olderAnswerDropped() {
    // The first page is held back so the newer sorted request can be answered first.
    script(page(1, 10, true), true);
    script(page(31, 2, false));
    // Built directly rather than through the registry, with no inputs.
    m_list = new QpProductListViewController;
    m_app->env().window()->setRootViewController(new QpNavigationController(m_list));
    m_app->advance(kOpenToRequest);
    QVERIFY(m_app->waitForRequests(1, QpApiProduct::kGetProducts.path()));
    // Button 2 is the price sort, which restarts loading while the first answer is still held.
    m_list->ibDropList()->actionDropListButton(m_list->ibDropList()->button(2));   // "价格"
    m_app->advance(QpPagedListBase::kLoadingDataDelayMs + QpPagedListBase::kDefaultRequestDelayMs);
    QVERIFY(m_app->waitForRequests(2, QpApiProduct::kGetProducts.path()));
    // QTRY_COMPARE polls because the newer answer arrives asynchronously.
    QTRY_COMPARE(names(), (QStringList{u"31"_s, u"32"_s}));
    // Releasing the older answer only now makes it arrive after the newer one.
    m_app->server().releaseHeld();
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    // The rows still come from the newer answer, so the late first page was ignored.
    QCOMPARE(names(), (QStringList{u"31"_s, u"32"_s}));
    // The footer state follows the newer answer's hasMore false, not the older page's true.
    QCOMPARE(m_list->products()->footer()->state(), QpRefreshState::NoMoreData);
    QCOMPARE(m_list->countLoading(), 0u);
}

void TestProductList::firstPageOverlays_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("tapReloads");
    QTest::newRow("transport error") << u"transport"_s << u"网络请求失败"_s << true;
    QTest::newRow("handled status") << u"handled"_s << u"网络请求失败"_s << true;
    QTest::newRow("empty") << u"empty"_s << u"空空如也，再看看别的吧"_s << false;
}

void TestProductList::firstPageOverlays() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(bool, tapReloads);
    // The transport failure and the 301 status both produce the same "网络请求失败" overlay.
    if (kind == u"transport") m_app->server().failTransport(QpApiProduct::kGetProducts.path());
    else if (kind == u"handled") m_app->server().answerStatus(QpApiProduct::kGetProducts.path(), 301, {}, {{u"exception"_s, u"系统繁忙"_s}});
    else script(page(1, 0, false));
    // Only the failure rows offer a reload by tap, so only they need an answer for the second
    // request.
    if (tapReloads) script(page(1, 2, false));   // the answer after the tap
    QVERIFY(open());
    // The overlay is looked up on the grid area; a null result means no overlay is shown.
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(m_list->gridArea());
    QVERIFY(overlay && overlay->isVisible());
    // The message label is found by its object name inside the overlay.
    QCOMPARE(overlay->findChild<QpLabel*>(u"qpListTypeMessage"_s)->text(), message);
    QVERIFY(m_list->products()->footer()->isHidden());
    QVERIFY(m_list->ibDropList()->isVisible());   // the filter bar stays usable above the overlay
    // One screenshot per kind: product_list_transport, product_list_handled and
    // product_list_empty.
    shot(u"product_list_%1"_s.arg(kind));
    if (!tapReloads) return;
    m_app->advance(QpAnimation::kDefaultDurationMs);   // the header has closed
    // Taps 40 pixels above the overlay's bottom centre. childAt returns the deepest child there,
    // and the click is mapped into that child's coordinates.
    const QPoint point(overlay->width() / 2, overlay->height() - 40);
    QWidget* target = overlay->childAt(point);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(overlay, point));
    // The tap reload costs only kPullToRequest, without the loading-data delay, and brings the
    // total to two requests.
    settle(kPullToRequest, 2);
    QCOMPARE(names(), (QStringList{u"1"_s, u"2"_s}));
    // Rows arriving removes the overlay from the grid area.
    QVERIFY(!QpBaseListTypeInfo::listTypeView(m_list->gridArea()));
}

// The product-row rules, through the grid's own cells.
void TestProductList::rowFill_data() {
    QTest::addColumn<QJsonObject>("item");
    QTest::addColumn<QString>("sold");
    QTest::addColumn<bool>("nostand");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QStringList>("badges");
    // A member price of 35.9 wins over the sale price, and both delivery ways show their badges,
    // pick-up first.
    QTest::newRow("standard, member price, both ways")
        << productItem(1, {}, 35.9) << u"已售：101"_s << false << u"35.90"_s << u"59.90"_s << QStringList{u"提"_s, u"快"_s};
    // Rows built without a memberPrice argument expect the sale price 39.90. Turning off canPickUp
    // leaves only the express badge.
    QTest::newRow("standard, sale price, express only")
        << productItem(2, {{u"canPickUp"_s, 0}}) << u"已售：102"_s << false << u"39.90"_s << u"59.90"_s << QStringList{u"快"_s};
    // listStyle 2 swaps the sold count for "限:" plus endTime and shows nostandDes.
    QTest::newRow("limited offer, pick-up only")
        << productItem(3, {{u"listStyle"_s, 2}, {u"canPost"_s, 0}}) << u"限:2026-12-31"_s << true << u"39.90"_s << u"59.90"_s
        << QStringList{u"提"_s};
    // With neither delivery way there are no badges. The expected texts show two decimals, with
    // 131072.01 kept to the cent and 2.675 given as 2.68.
    QTest::newRow("no delivery way, price from cents")
        << productItem(4, {{u"canPost"_s, 0}, {u"canPickUp"_s, 0}, {u"salePrice"_s, 131072.01}, {u"price"_s, 2.675}})
        << u"已售：104"_s << false << u"131072.01"_s << u"2.68"_s << QStringList{};
}

void TestProductList::rowFill() {
    QFETCH(QJsonObject, item);
    QFETCH(QString, sold);
    QFETCH(bool, nostand);
    QFETCH(QString, price);
    QFETCH(QString, origin);
    QFETCH(QStringList, badges);
    // A one-entry page with no more, so the grid holds exactly the cell under test.
    script({{u"head"_s, QJsonObject{{u"status"_s, 200}}},
            {u"body"_s, QJsonObject{{u"list"_s, QJsonArray{item}}, {u"hasMore"_s, false}}}});
    QVERIFY(open());
    // Section 0, item 0 is the single product row.
    auto* cell = qobject_cast<QpProductListCollectionViewCell*>(m_list->collectionView()->cellForItemAtIndexPath({0, 0}));
    QVERIFY(cell);
    const auto& o = cell->outlets();
    QCOMPARE(o.soldCountLable->text(), sold);
    // isVisibleTo(cell) checks visibility relative to the cell itself, so the result does not
    // depend on whether the cell is on screen.
    QCOMPARE(o.nostandDes->isVisibleTo(cell), nostand);
    QCOMPARE(o.discountPrice->text(), price);
    // The original price is read as the plain string of its attributed text.
    QCOMPARE(attributedText(o.originePrice).string(), origin);
    QCOMPARE(o.titleLable->text(), item[u"product"_s][u"productName"_s].toString());
    QStringList shown;
    // Badges are collected first then second, skipping hidden ones, so order and count are both
    // checked.
    for (QLabel* badge : {o.firstIconLable, o.secondIconLable})
        if (badge->isVisibleTo(cell)) shown << badge->text();
    QCOMPARE(shown, badges);
    QVERIFY(!o.productImage->image().isNull());   // the placeholder while the picture is missing
}

void TestProductList::upToTopThreshold() {
    script(page(1, 10, true));
    QVERIFY(open());
    QpCollectionView* grid = m_list->collectionView();
    // The button shows only when the offset is strictly above screen height minus 64. On a
    // 667-high screen, an offset of 603 keeps it hidden and 604 shows it.
    const qreal threshold = QpScreen::height() - 64;
    grid->setContentOffset(QPointF(0, threshold));
    QVERIFY(!m_list->upToTopButton()->isVisibleTo(m_list));
    grid->setContentOffset(QPointF(0, threshold + 1));
    QVERIFY(m_list->upToTopButton()->isVisibleTo(m_list));
    shot(u"product_list_scrolled"_s);
}

// A row opens the product page, the first filter button the category chooser (which answers through
// the list's interface), the search box the search page.
void TestProductList::opensDetailCategoryAndSearch() {
    script(page(1, 10, true));
    QVERIFY(open());
    shot(u"product_list"_s);
    // Item 1 is the second row, which holds product id 2 because the page starts at id 1.
    m_list->collectionView()->tapItemAtIndexPath({0, 1});
    QpViewController* detail = nav()->topViewController();
    QVERIFY(QpScreenHasName(detail, u"QpProductDetailViewController"_s));
    QCOMPARE(detail->property("productId").toInt(), 2);
    QCOMPARE(detail->property("productType").toInt(), 1);
    // The pop is not animated, so the list is on top again without advancing the clock.
    nav()->popViewController(false);

    // The real chooser: its choice reaches the list's next request.
    QpModelList<QpModelProductCategoryItem> tree;
    tree.append(category(-1, u"全部分类"_s));
    QpProductCategoryRef fresh = category(2, u"生鲜"_s);
    fresh.edit().list.append(category(201, u"新鲜水果"_s));
    fresh.edit().list.append(category(202, u"海鲜水产"_s));
    tree.append(fresh);
    m_app->session().setProductCategoryList(tree);
    m_list->ibDropList()->actionDropListButton(m_list->ibDropList()->button(0));
    auto* chooser = qobject_cast<QpCategaryViewController*>(nav()->topViewController());
    QVERIFY(chooser);
    QCOMPARE(chooser->property("hideTabBar").toBool(), true);
    // The chooser reports its choice back to the list object itself.
    QCOMPARE(chooser->categoryReceiver().object(), m_list.data());
    // The tap at item 1 picks id 202. The button title and the next request both show it.
    chooser->categaryCollection()->tapItemAtIndexPath({0, 1});
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(nav()->topViewController(), m_list.data());
    QCOMPARE(m_list->ibDropList()->button(0)->ibTitle()->text(), u"海鲜水产"_s);
    // Choosing a category triggers a reload: the second products request in all.
    settle(QpPagedListBase::kLoadingDataDelayMs + kPullToRequest, 2);
    QCOMPARE(m_app->server().lastRequest(QpApiProduct::kGetProducts.path()).bodyObject().value(u"productCategoryIds"_s), QJsonValue(202));

    // The real search page from the title: a product search comes back into this list and reloads it.
    m_list->actionNaviTitleSearch();
    auto* search = qobject_cast<QpSearchViewController*>(nav()->topViewController());
    QVERIFY(search);
    QCOMPARE(search->resultList().object(), m_list.data());
    QInputMethodEvent commit;
    commit.setCommitString(u"咖啡"_s);
    // The text goes in as a committed input-method string, the way composed Chinese text reaches a
    // line edit, before Return submits it.
    QCoreApplication::sendEvent(search->searchText(), &commit);
    QTest::keyClick(search->searchText(), Qt::Key_Return);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(nav()->topViewController(), m_list.data());
    // The search reload is the third request. It keeps the category chosen earlier and adds the
    // keyword.
    settle(QpPagedListBase::kLoadingDataDelayMs + kPullToRequest, 3);
    const QJsonObject sent = m_app->server().lastRequest(QpApiProduct::kGetProducts.path()).bodyObject();
    QCOMPARE(sent.value(u"keyword"_s), QJsonValue(u"咖啡"_s));
    QCOMPARE(sent.value(u"productCategoryIds"_s), QJsonValue(202));
    QCOMPARE(m_list->keyWords(), u"咖啡"_s);
}

void TestProductList::merchantSections_data() {
    QTest::addColumn<QStringList>("letters");   // "-" for a merchant without a first letter
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("rows");      // the merchants' indexes, section by section
    // Merchants 0 and 2 share L, so they share a section. Sections follow alphabetical order, with
    // H before L.
    QTest::newRow("letters only") << QStringList{u"L"_s, u"H"_s, u"L"_s} << QStringList{u""_s, u"H"_s, u"L"_s}
                                  << QStringList{u"全部商户"_s, u"1"_s, u"0 2"_s};
    // Lowercase "y", the two-letter "HM" and the missing letter all fall under "#", which comes
    // after the letter sections.
    QTest::newRow("the rest under #") << QStringList{u"y"_s, u"HM"_s, u"-"_s, u"S"_s}
                                      << QStringList{u""_s, u"S"_s, u"#"_s} << QStringList{u"全部商户"_s, u"3"_s, u"0 1 2"_s};
    // With no merchants only the leading "all merchants" row is left.
    QTest::newRow("no merchants") << QStringList{} << QStringList{u""_s} << QStringList{u"全部商户"_s};
}

void TestProductList::merchantSections() {
    QFETCH(QStringList, letters);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, rows);
    QpModelList<QpMerchantModle> merchants;
    for (int i = 0; i < letters.size(); ++i) {
        QpMerchantModle m;
        // Ids are 2000 plus the index, and names are the index itself, so the check below can map
        // a row name back to its id.
        m.merchantId = QpNumber(2000 + i);
        m.name = QpText(QString::number(i));
        // A "-" in the data leaves firstLetter unset.
        if (letters.at(i) != u"-") m.firstLetter = QpText(letters.at(i));
        merchants.append(QpModelRef<QpMerchantModle>(m));
    }
    QStringList gotTitles;
    QList<QStringList> names;
    QVariantList values;
    // A static call filling three out-lists: section titles, row names per section, and row values
    // per section.
    QpProductFilterViewController::merchantSections(merchants, &gotTitles, &names, &values);
    QCOMPARE(gotTitles, titles);
    QStringList gotRows;
    for (const QStringList& section : names) gotRows << section.join(u' ');
    QCOMPARE(gotRows, rows);
    // The leading section's only value is 0, standing for all merchants.
    QCOMPARE(values.value(0).toList(), QVariantList{0});
    // Every other row's value must be the id of the merchant whose name it shows.
    for (int s = 1; s < names.size(); ++s)
        for (int r = 0; r < names.at(s).size(); ++r)
            QCOMPARE(values.at(s).toList().at(r).toInt(), 2000 + names.at(s).at(r).toInt());
}

QpProductFilterViewController* TestProductList::openFilter() {
    // Button 3 opens the filter page, which is pushed onto the list's navigation controller.
    m_list->ibDropList()->actionDropListButton(m_list->ibDropList()->button(3));
    auto* filter = qobject_cast<QpProductFilterViewController*>(nav()->topViewController());
    if (!filter) return nullptr;
    // The push animation runs before the merchants request is awaited.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    if (!m_app->waitForRequests(1, QpApiMerchant::kGetMerchantsByProductOrStore.path()) || !m_app->waitForIdle()) return nullptr;
    m_app->advance(0);
    return filter;
}

// The filter page over a list filtered by pick-up, merchant 1008 (惠民超市) and 12.5 to 0.
void TestProductList::filterPage_data() {
    QTest::addColumn<QString>("merchant");    // the merchant the list filters by
    QTest::addColumn<QString>("action");      // "confirm", "reset", "cancel", "choose"
    QTest::addColumn<QString>("shownMerchant");
    QTest::addColumn<int>("requests");        // list requests in all afterwards
    QTest::addColumn<QJsonObject>("expected");   // the list's last body
    // The state every row starts from. endMoney 0 is passed as it is and later shows as an empty
    // field.
    const QJsonObject filtered = body({{u"pickUp"_s, 1}, {u"merchantId"_s, 1008}, {u"startMoney"_s, 12.5}, {u"endMoney"_s, 0}});
    QTest::newRow("confirm unchanged") << u"1008"_s << u"confirm"_s << u"惠民超市"_s << 3 << filtered;
    // A merchant id not in the merchants answer shows "全部商户" on the form, yet confirming still
    // sends 4242.
    QTest::newRow("unknown merchant still sent") << u"4242"_s << u"confirm"_s << u"全部商户"_s << 3
                                                 << body({{u"pickUp"_s, 1}, {u"merchantId"_s, 4242}, {u"startMoney"_s, 12.5}, {u"endMoney"_s, 0}});
    // Reset clears the form, but leaving with back sends nothing, so the list keeps its earlier
    // filter and only two requests happen.
    QTest::newRow("reset then back") << u"1008"_s << u"reset"_s << u"惠民超市"_s << 2 << filtered;
    QTest::newRow("cancel") << u"1008"_s << u"cancel"_s << u"惠民超市"_s << 2 << filtered;
    // Choose types "12abc", turns pick-up off and picks another merchant. Confirming sends
    // startMoney 12, pickUp 0 and merchant 1001.
    QTest::newRow("merchant chosen, typed bounds")
        << u"1008"_s << u"choose"_s << u"惠民超市"_s << 3
        << body({{u"pickUp"_s, 0}, {u"merchantId"_s, 1001}, {u"startMoney"_s, 12}, {u"endMoney"_s, 0}});
}

void TestProductList::filterPage() {
    QFETCH(QString, merchant);
    QFETCH(QString, action);
    QFETCH(QString, shownMerchant);
    QFETCH(int, requests);
    QFETCH(QJsonObject, expected);
    QJsonArray merchants;
    // Three merchants whose letters give H and L sections, with the lowercase "y" under "#".
    for (const auto& [id, name, letter] : {std::tuple{1001, u"绿野鲜果"_s, u"L"_s}, {1008, u"惠民超市"_s, u"H"_s},
                                           {1010, u"一壶茶舍"_s, u"y"_s}})
        merchants.append(QJsonObject{{u"merchantId"_s, id}, {u"name"_s, name}, {u"firstLetter"_s, letter}});
    // Every merchants request gets this same answer, including the one made when the form is
    // rebuilt.
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByProductOrStore.path(), 200, {{u"list"_s, merchants}, {u"hasMore"_s, false}});
    script(page(1, 3, false));
    QVERIFY(open());
    m_list->filteredProduct(true, merchant.toInt(), 12.5, 0);
    // Opening and filtering make two products requests before the filter page is opened.
    settle(QpPagedListBase::kLoadingDataDelayMs + kPullToRequest, 2);

    QpProductFilterViewController* filter = openFilter();
    QVERIFY(filter);
    // The filter page asks for merchants with type 1, from index 0, with pageSize 0.
    QP_COMPARE_JSON(QJsonValue(m_app->server().lastRequest(QpApiMerchant::kGetMerchantsByProductOrStore.path()).bodyObject()),
                    QJsonValue(QJsonObject{{u"type"_s, 1}, {u"startIdx"_s, 0}, {u"pageSize"_s, 0}}));
    QCOMPARE(filter->countLoading(), 0u);
    QpTableView* table = filter->ibTableView();
    // The lower bound 12.5 is shown with two decimals; an upper bound of 0 shows as an empty
    // field.
    QCOMPARE(filter->startMoneyTextField()->text(), u"12.50"_s);
    QCOMPARE(filter->endMoneyTextField()->text(), QString());
    QCOMPARE(QpTableLayout::getCellValueWithTitle(table, u"允许自提"_s).toBool(), true);
    // Section 1, row 0 is the merchant row. It shows the filtered merchant's name, or "全部商户" when
    // the id is not in the answer.
    auto* merchantRow = table->cellForRowAtIndexPath({1, 0});
    QCOMPARE(merchantRow->detailTextLabel()->text(), shownMerchant);
    shot(u"product_filter_%1"_s.arg(action));

    if (action == u"confirm") {
        filter->actionNaviItemConfirm();
    } else if (action == u"cancel") {
        filter->actionNaviItemCancel();
    } else if (action == u"reset") {
        // The button named cConfirm inside the table clears the form, as the three checks after it
        // show.
        table->findChild<QpButton*>(u"cConfirm"_s)->click();
        QCOMPARE(filter->startMoneyTextField()->text(), QString());
        QCOMPARE(QpTableLayout::getCellValueWithTitle(table, u"允许自提"_s).toBool(), false);
        QCOMPARE(table->cellForRowAtIndexPath({1, 0})->detailTextLabel()->text(), u"全部商户"_s);
        // Back leaves without applying anything.
        filter->actionNaviItemBack();
    } else {
        filter->startMoneyTextField()->setText(u"12abc"_s);
        // Section 0, row 1 holds the pick-up switch.
        table->cellForRowAtIndexPath({0, 1})->findChild<QpSwitch*>()->setOn(false);
        // Selecting the merchant row pushes the merchant chooser.
        QpTableLayout::of(table)->didSelectRowAtIndexPath(table, {1, 0});
        auto* choice = qobject_cast<QpSelectedViewController*>(nav()->topViewController());
        QVERIFY(choice);
        m_app->advance(QpAnimation::kDefaultDurationMs);
        // An empty title for the all-merchants section, then H, L and "#" for the lowercase y.
        QCOMPARE(choice->titles(), (QStringList{u""_s, u"H"_s, u"L"_s, u"#"_s}));
        QCOMPARE(choice->iCurId().toInt(), 1008);
        shot(u"product_filter_merchants"_s);
        // Section 2 is L, whose only row is merchant 1001.
        choice->didSelectRowAtIndexPath(choice->tableView(), {2, 0});   // 绿野鲜果
        QTRY_COMPARE(nav()->topViewController(), filter);
        m_app->advance(QpAnimation::kDefaultDurationMs);
        // Returning from the chooser fetches merchants again: two merchants requests in all.
        QVERIFY(m_app->waitForRequests(2, QpApiMerchant::kGetMerchantsByProductOrStore.path()));
        QVERIFY(m_app->waitForIdle());
        m_app->advance(0);
        // The rebuilt form keeps what was typed and switched before the choice.
        QCOMPARE(filter->startMoneyTextField()->text(), u"12.00"_s);
        QCOMPARE(filter->ibTableView()->cellForRowAtIndexPath({1, 0})->detailTextLabel()->text(), u"绿野鲜果"_s);
        QCOMPARE(QpTableLayout::getCellValueWithTitle(filter->ibTableView(), u"允许自提"_s).toBool(), false);
        filter->actionNaviItemConfirm();
    }
    // The tail shared by every action: wait out the pop, run the reload delays, then check the
    // total count and the last body.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    // QTRY_COMPARE polls until the list is back on top of the navigation stack.
    QTRY_COMPARE(nav()->topViewController(), m_list.data());
    m_app->advance(QpPagedListBase::kLoadingDataDelayMs + kPullToRequest);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    // Confirm paths add a third request; reset-then-back and cancel stay at two.
    QCOMPARE(m_app->server().requests(QpApiProduct::kGetProducts.path()).size(), requests);
    QP_COMPARE_JSON(QJsonValue(m_app->server().lastRequest(QpApiProduct::kGetProducts.path()).bodyObject()), QJsonValue(expected));
}

// The list, the filter and a product page against the development sandbox, as `bash scripts/run` shows
// them: sorted by price, filtered, then a product marked, put in the cart and bought.
void TestProductList::againstSandbox() {
    QpTestSandbox sandbox;
    QString why;
    // why receives the reason when the sandbox fails to start, and it is printed with the failure.
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    // An empty result means no connection was set up for the application.
    QVERIFY(!sandbox.connectApplication().isEmpty());
    // Waits for the app to go idle, then runs the timers that came due.
    const auto wait = [this] {
        QVERIFY(m_app->waitForIdle());
        m_app->advance(0);
    };
    m_list = new QpProductListViewController;
    m_app->env().window()->setRootViewController(new QpNavigationController(m_list));
    m_app->advance(kOpenToRequest);
    // Against a real server the first page arrives at its own pace, so the test polls for ten
    // rows.
    QTRY_COMPARE(m_list->products()->count(), 10);
    wait();
    QVERIFY(!QpBaseListTypeInfo::listTypeView(m_list->gridArea()));
    shot(u"product_list_sandbox"_s);

    // Button 2 starts a price sort, lowest first.
    m_list->ibDropList()->actionDropListButton(m_list->ibDropList()->button(2));   // price, low to high
    m_app->advance(QpPagedListBase::kLoadingDataDelayMs + kPullToRequest);
    QTRY_VERIFY(!m_list->products()->isLoading());
    wait();
    const auto& rows = m_list->products()->rows();
    QVERIFY(rows.size() == 10);
    // Depends on the sandbox's data: the cheapest product there has id 5018.
    QCOMPARE(rows.first()->product->productId.toInt(), 5018);   // 29.90, the cheapest

    m_list->ibDropList()->actionDropListButton(m_list->ibDropList()->button(3));
    auto* filter = qobject_cast<QpProductFilterViewController*>(nav()->topViewController());
    QVERIFY(filter);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    // Polls until at least ten merchants have loaded into the form.
    QTRY_VERIFY(filter->datasMerchants()->list.size() >= 10);
    wait();
    shot(u"product_filter_sandbox"_s);
    // A lower bound of 100 should leave only rows whose salePrice is at least 100, which the loop
    // below checks.
    filter->startMoneyTextField()->setText(u"100"_s);
    filter->actionNaviItemConfirm();
    // One advance covers the pop animation and both reload delays.
    m_app->advance(QpAnimation::kDefaultDurationMs + QpPagedListBase::kLoadingDataDelayMs + kPullToRequest);
    QTRY_VERIFY(!m_list->products()->isLoading());
    wait();
    QVERIFY(m_list->products()->count() > 0);
    for (const auto& row : m_list->products()->rows()) QVERIFY(row->product->salePrice.toDouble() >= 100);
    shot(u"product_list_sandbox_filtered"_s);

    m_list->collectionView()->tapItemAtIndexPath({0, 0});
    auto* page = qobject_cast<QpProductDetailViewController*>(nav()->topViewController());
    QVERIFY(page);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    // Buy-now becomes enabled once the product page has its details, so later taps act on loaded
    // data.
    QTRY_VERIFY(page->buyNow()->isEnabled());
    wait();
    shot(u"product_detail_sandbox"_s);
    // The favourite state is read first, so the tap can be checked as a flip either way.
    const bool marked = page->theProductDetail()->product->isFav.toBool();
    QTest::mouseClick(page->findChild<QWidget*>(u"favoriteView"_s), Qt::LeftButton);
    QTRY_COMPARE(page->theProductDetail()->product->isFav.toBool(), !marked);
    wait();
    // The cart count text before adding; the check after only needs it to change.
    const QString before = page->cartGoodsNo()->text();
    page->addCartBtn()->click();
    QTRY_COMPARE(QpTestUi::lastToast(), u"添加成功"_s);
    QTRY_VERIFY(page->cartGoodsNo()->text() != before);
    wait();
    page->buyNow()->click();
    // Buying now pushes the order confirmation screen, matched by its registered name.
    QTRY_VERIFY(QpScreenHasName(nav()->topViewController(), u"QpOrderConfirmViewController"_s));
    wait();
}

// Generates main(), which creates the application object and runs every private slot as a test.
QTEST_MAIN(TestProductList)
#include "tst_product_list.moc"
