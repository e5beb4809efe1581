// The merchant list against the fake server: request bodies, paging and overlays, the row texts and
// the merchant page a row opens.
#include "QpAnimation.h"
#include "QpApiMerchant.h"
#include "QpBaseListTypeInfo.h"
#include "QpLabel.h"
#include "QpMapService.h"
#include "QpMerchantCell.h"
#include "QpMerchantListViewController.h"
#include "QpMerchantModle.h"
#include "QpNavigationController.h"
#include "QpRefreshFooter.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Time from the push to the first request leaving: the list's loading delay, then one default
// animation, then the request delay. open() advances the fake clock by this sum before it waits
// for the first request.
constexpr qint64 kOpenToRequest =
    QpPagedListBase::kLoadingDataDelayMs + QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs;
// A pull on the header skips the loading delay, so only the animation and the request delay pass
// before its request leaves.
constexpr qint64 kPullToRequest = QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs;

// Twelve names. page() picks them by i % 12, so merchant 12 repeats the first name while ids stay
// distinct.
const QStringList kNames = {u"绿野鲜果"_s, u"老城隍庙小吃"_s, u"星河影城"_s, u"悦容美发"_s, u"优家洗衣"_s,
                            u"数码港"_s,   u"禾木咖啡"_s,     u"惠民超市"_s, u"鲜丰水果"_s, u"川味小馆"_s,
                            u"乐动健身"_s, u"花语花店"_s};

// One page of merchants, numbered from `first`.
QJsonObject page(int count, bool hasMore, int first = 0) {
    // Merchant i gets id 1001 + i, productCount i % 4, storeCount i % 3, and a storeCount2 one
    // above storeCount. For i = 2 that is id 1003 with counts 2, 2 and 3; that is the row
    // rowOpensTheMerchant taps.
    QJsonArray list;
    for (int i = first; i < first + count; ++i)
        list.append(QJsonObject{{u"merchantBean"_s, QJsonObject{{u"merchantId"_s, 1001 + i},
                                                                {u"name"_s, kNames.value(i % kNames.size())},
                                                                {u"label"_s, u"精选商户"_s},
                                                                {u"logoUrl"_s, u""_s},
                                                                {u"productCount"_s, i % 4},
                                                                {u"storeCount"_s, i % 3},
                                                                {u"storeCount2"_s, i % 3 + 1}}}});
    // hasMore is the flag that decides whether the footer may ask for another page.
    return {{u"merchants"_s, QJsonObject{{u"list"_s, list}, {u"hasMore"_s, hasMore}}}};
}
}  // namespace

// Drives the merchant list through QpTestApp. Its fake server is given scripted answers per path,
// and its clock is moved by hand so each request leaves at a known moment.
class TestMerchantList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before every test function and every data row, so each case starts with a
    // new app, server and window.
    void init();
    void cleanup();
    void body_data();
    void body();
    void paging_data();
    void paging();
    void countTexts_data();
    void countTexts();
    void rowOpensTheMerchant();

private:
    // Pushes the list with these inputs and lets its first request leave and its answer arrive.
    QpMerchantListViewController* open(const QVariantMap& inputs = {});
    // Moves the clock by ms and waits until the merchant path has seen `requests` requests in all.
    // It then waits for the app to go idle and advances by zero, so timers due now run before the
    // caller checks the screen. A failed QVERIFY here returns from settle only.
    void settle(qint64 ms, int requests);
    // Owns the app; cleanup resets it, ending the screens and answers of the case.
    std::unique_ptr<QpTestApp> m_app;
    // Set by open(); rowOpensTheMerchant reads the pushed screen from it.
    QpNavigationController* m_nav = nullptr;
};

void TestMerchantList::init() { m_app = std::make_unique<QpTestApp>(); }

void TestMerchantList::cleanup() { m_app.reset(); }

// Inputs are set as dynamic properties on the new screen before it is pushed, so its first request
// already carries them. The screen is pushed without animation onto a fresh navigation controller.
QpMerchantListViewController* TestMerchantList::open(const QVariantMap& inputs) {
    QpViewController* screen = QpScreenRegistry::instantiate(u"QpMerchant"_s, u"QpMerchantListViewController"_s);
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) screen->setProperty(it.key().toUtf8().constData(), it.value());
    m_nav = new QpNavigationController(new QpBaseViewController);
    m_app->env().window()->setRootViewController(m_nav);
    m_nav->pushViewController(screen, false);
    settle(kOpenToRequest, 1);
    // Null if the registry built some other type; callers check it with QVERIFY.
    return qobject_cast<QpMerchantListViewController*>(screen);
}

void TestMerchantList::settle(qint64 ms, int requests) {
    m_app->advance(ms);
    QVERIFY(m_app->waitForRequests(requests, QpApiMerchant::kGetMerchantsByCity.path()));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
}

// The inputs become merchantTypeId and keyword in the body. An unset, zero or negative type goes
// out as 0, and 3.0 or "5" go out as the integers 3 and 5. A keyword of only white space goes out
// empty; any other keyword is sent untouched.
void TestMerchantList::body_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<int>("merchantTypeId");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("nothing set") << QVariantMap{} << 0 << u""_s;
    QTest::newRow("type 0") << QVariantMap{{u"merchantTypeId"_s, 0}} << 0 << u""_s;
    QTest::newRow("type -1") << QVariantMap{{u"merchantTypeId"_s, -1}} << 0 << u""_s;
    QTest::newRow("type 5") << QVariantMap{{u"merchantTypeId"_s, 5}} << 5 << u""_s;
    QTest::newRow("type as JSON number") << QVariantMap{{u"merchantTypeId"_s, 3.0}} << 3 << u""_s;
    QTest::newRow("type as text") << QVariantMap{{u"merchantTypeId"_s, u"5"_s}} << 5 << u""_s;
    // The input property is keyWord, while the body field is keyword.
    QTest::newRow("blank keyword") << QVariantMap{{u"keyWord"_s, u"  \n"_s}} << 0 << u""_s;
    QTest::newRow("keyword kept with its spaces") << QVariantMap{{u"keyWord"_s, u" a b "_s}} << 0 << u" a b "_s;
}

void TestMerchantList::body() {
    QFETCH(QVariantMap, inputs);
    QFETCH(int, merchantTypeId);
    QFETCH(QString, keyword);
    // Answers on one path are used in the order queued: ten merchants with more to come for the
    // first request, then merchants 10 and 11 with none left for the footer's request.
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByCity.path(), 200, page(10, true));
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByCity.path(), 200, page(2, false, 10));
    QpMerchantListViewController* screen = open(inputs);
    QVERIFY(screen);
    // The coordinates are read back from the map service, so the expected body matches wherever
    // the fake places the user.
    const QpLocationCoordinate here = QpMapService::instance()->location();
    const QJsonObject expected{{u"startIdx"_s, 0}, {u"pageSize"_s, 10}, {u"merchantTypeId"_s, merchantTypeId}, {u"regionId"_s, 0},
                               {u"longitude"_s, here.longitude}, {u"latitude"_s, here.latitude}, {u"keyword"_s, keyword}};
    QCOMPARE(m_app->server().lastRequest(QpApiMerchant::kGetMerchantsByCity.path()).bodyObject(), expected);
    // Pins merchantTypeId to a JSON number, whatever type the input had.
    QVERIFY(m_app->server().lastRequest(QpApiMerchant::kGetMerchantsByCity.path()).bodyObject().value(u"merchantTypeId"_s).isDouble());
    // The next page asks from the tenth merchant on, with the same filters.
    screen->merchantArray()->footer()->beginRefreshing();
    // The footer needs only the request delay before its request leaves; settle waits for the
    // second request on the path.
    settle(QpPagedListBase::kDefaultRequestDelayMs, 2);
    QJsonObject next = expected;
    next.insert(u"startIdx"_s, 10);
    QCOMPARE(m_app->server().lastRequest(QpApiMerchant::kGetMerchantsByCity.path()).bodyObject(), next);
    // 10 rows from the first page plus 2 from the second.
    QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 12);
}

// The first and a later page by what the server answers ("page", "empty", "failed"), and a pull
// while the later page is held back (its answer comes too late and is dropped).
void TestMerchantList::paging_data() {
    // Each kind names the answer script() queues. "page" is ten merchants with more, "last" three
    // with none, and "empty" none. "failed" is a 301 with an exception text. "held" is ten
    // merchants kept by the server until released.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("later");   // empty: no later page asked
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("overlay");   // the message over the list, if any
    QTest::addColumn<bool>("noMore");       // the footer says there is no more
    // A failed or empty first page leaves no rows, so the overlay carries the message. noMore is
    // never checked here, since paging reads the footer only when rows > 0.
    QTest::newRow("first page failed") << u"failed"_s << u""_s << 0 << u"网络请求失败"_s << false;
    QTest::newRow("first page empty") << u"empty"_s << u""_s << 0 << u"空空如也，再看看别的吧"_s << false;
    QTest::newRow("last first page") << u"last"_s << u""_s << 3 << u""_s << true;
    // A later page that fails or comes back empty leaves the first ten rows, with the footer in
    // its no-more state.
    QTest::newRow("later page failed keeps the rows") << u"page"_s << u"failed"_s << 10 << u""_s << true;
    QTest::newRow("later page empty keeps the rows") << u"page"_s << u"empty"_s << 10 << u""_s << true;
    QTest::newRow("later page") << u"page"_s << u"page"_s << 20 << u""_s << false;
    // The later page's answer is released only after a header pull has sent its own request. The
    // pull's answer reloads merchants 0 to 9, and the released page must not be appended, so 10
    // rows stay.
    QTest::newRow("pull while a later page is held") << u"page"_s << u"held"_s << 10 << u""_s << false;
}

void TestMerchantList::paging() {
    QFETCH(QString, first);
    QFETCH(QString, later);
    QFETCH(int, rows);
    QFETCH(QString, overlay);
    QFETCH(bool, noMore);
    // `from` numbers the merchants of "page" and "held" answers only; the other kinds ignore it.
    auto script = [this](const QString& kind, int from) {
        if (kind == u"failed") m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByCity.path(), 301, {}, {{u"exception"_s, u"服务繁忙"_s}});
        else if (kind == u"empty") m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByCity.path(), 200, page(0, false));
        else if (kind == u"last") m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByCity.path(), 200, page(3, false));
        else if (kind == u"held") {
            // A held answer is given as raw bytes, so it is wrapped here in a head with status
            // 200, with the page under body.
            QpScriptedAnswer held;
            held.body = QJsonDocument(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, page(10, true, from)}}).toJson();
            held.hold = true;
            m_app->server().script(QpApiMerchant::kGetMerchantsByCity.path(), held);
        }
        else m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByCity.path(), 200, page(10, true, from));
    };
    // Queue order matters. The first request takes the first answer and the footer's request the
    // second. In the held case the pull's request takes the third, queued right after.
    script(first, 0);
    if (!later.isEmpty()) script(later, 10);
    if (later == u"held") m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByCity.path(), 200, page(10, true, 0));   // the pull's answer
    QpMerchantListViewController* screen = open();
    QVERIFY(screen);
    auto* list = screen->merchantArray();
    if (!later.isEmpty()) {
        list->footer()->beginRefreshing();
        // The footer request goes out after the request delay alone; no loading delay applies.
        m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
        QVERIFY(m_app->waitForRequests(2, QpApiMerchant::kGetMerchantsByCity.path()));
        if (later == u"held") {
            // Polls until the server really holds the footer's answer, before the pull starts.
            QTRY_COMPARE(m_app->server().heldCount(), 1);
            list->header()->beginRefreshing();
            m_app->advance(kPullToRequest);
            // Three requests in all: the first page, the held later page and the pull.
            QVERIFY(m_app->waitForRequests(3, QpApiMerchant::kGetMerchantsByCity.path()));
            // The held answer arrives only now, after the pull has begun, so the list must treat
            // it as stale.
            m_app->server().releaseHeld();
        }
        QVERIFY(m_app->waitForIdle());
        m_app->advance(0);
    }
    QCOMPARE(screen->tableView()->numberOfRowsInSection(0), rows);
    // The overlay view is looked up on the table; null means no message is shown.
    QWidget* shown = QpBaseListTypeInfo::listTypeView(screen->tableView());
    QCOMPARE(shown != nullptr, !overlay.isEmpty());
    if (shown) QVERIFY(QpTestUi::visibleTexts(shown).contains(overlay));
    if (rows > 0) QCOMPARE(list->footer()->state() == QpRefreshState::NoMoreData, noMore);
    // After the pull reloaded the first page and the stale page was dropped, the next request
    // would again start from merchant 10.
    if (later == u"held") QCOMPARE(list->nextStartIdx(), 10);
    // No request is still counted as loading once the answers are in, whichever way they ended.
    QCOMPARE(screen->countLoading(), 0u);
}

// The product text shows productCount. The store text shows storeCount2, but only while storeCount
// is above zero. A count of zero or below shows a dash, so storeCount 0 with storeCount2 2 reads
// as a dash.
void TestMerchantList::countTexts_data() {
    QTest::addColumn<int>("productCount");
    QTest::addColumn<int>("storeCount");
    QTest::addColumn<int>("storeCount2");
    QTest::addColumn<QString>("products");
    QTest::addColumn<QString>("stores");
    QTest::newRow("counts") << 4 << 3 << 2 << u"商品：4"_s << u"门店：2"_s;
    QTest::newRow("no stores") << 0 << 0 << 2 << u"商品：-"_s << u"门店：-"_s;
    QTest::newRow("negative") << -1 << -1 << 0 << u"商品：-"_s << u"门店：-"_s;
}

void TestMerchantList::countTexts() {
    QFETCH(int, productCount);
    QFETCH(int, storeCount);
    QFETCH(int, storeCount2);
    QFETCH(QString, products);
    QFETCH(QString, stores);
    const QJsonObject merchant{{u"merchantId"_s, 1007}, {u"name"_s, u"禾木咖啡"_s}, {u"label"_s, u"精品咖啡"_s},
                               {u"productCount"_s, productCount}, {u"storeCount"_s, storeCount}, {u"storeCount2"_s, storeCount2}};
    // One merchant and no more pages, so the list has a single row.
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByCity.path(), 200, {{u"merchants"_s, QJsonObject{{u"list"_s, QJsonArray{QJsonObject{{u"merchantBean"_s, merchant}}}},
                                                                           {u"hasMore"_s, false}}}});
    QpMerchantListViewController* screen = open();
    QVERIFY(screen);
    // Index path (0, 0) is the first row of the only section.
    auto* cell = qobject_cast<QpMerchantCell*>(screen->tableView()->cellForRowAtIndexPath(QpIndexPath(0, 0)));
    QVERIFY(cell);
    QCOMPARE(cell->nameLabel()->text(), u"禾木咖啡"_s);
    QCOMPARE(cell->typeLabel()->text(), u"精品咖啡"_s);
    QCOMPARE(cell->productLabel()->text(), products);
    QCOMPARE(cell->storeLabel()->text(), stores);
}

void TestMerchantList::rowOpensTheMerchant() {
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByCity.path(), 200, page(10, true));
    QpMerchantListViewController* screen = open({{u"keyWord"_s, u"美食"_s}});
    QVERIFY(screen);
    const QStringList shown = QpTestUi::visibleTexts(screen->tableView());
    // Merchant 0 gives the name and the label. The product text with 1 comes from merchant 1,
    // whose productCount is 1 % 4.
    QVERIFY(shown.contains(u"绿野鲜果"_s) && shown.contains(u"精选商户"_s) && shown.contains(u"商品：1"_s));
    m_app->advance(QpAnimation::kDefaultDurationMs);   // the refresh header has gone
    QpTestUi::screenshot(m_app->env().window(), u"merchant_list"_s);
    // Index path (0, 2) picks merchant 2, whose id is 1001 + 2 = 1003.
    QTest::mouseClick(screen->tableView()->cellForRowAtIndexPath(QpIndexPath(0, 2)), Qt::LeftButton);
    // The push animation has to finish before the new screen is the top one.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QpViewController* top = m_nav->topViewController();
    QVERIFY(QpScreenHasName(top, u"QpMerchantDetailViewController"_s));
    QCOMPARE(top->property("merchantId").toLongLong(), 1003);
}

QTEST_MAIN(TestMerchantList)
#include "tst_merchant_list.moc"
