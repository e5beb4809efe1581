// The road every order detail screen shares, on the manual clock against the fake server: loading and
// reloading, the payment countdown, cancelling and deleting, and the plain detail screen.
#include "QpAlertView.h"
#include "QpApiOrder.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpHud.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpPalette.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpNotificationCenter.h"
#include "QpOrderDetailBaseViewController.h"
#include "QpOrderDetailViewController.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QVBoxLayout>
#include <QtTest>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// The manual clock must run this many milliseconds before each detail request goes out, which is
// why open and every settle below advance by at least kLoad before counting requests.
constexpr qint64 kLoad = QpOrderDetailBaseViewController::kLoadDelayMs;

// A detail screen on the shared road: a countdown label, two action buttons, and a count of its displays.
class RoadScreen : public QpOrderDetailBaseViewController {
public:
    // Returned by countdownLabel, so the base class writes the countdown into it;
    // processStatusView hides it on every display, and the tests see it visible again only for an
    // awaiting-payment order with time left.
    QpLabel* label = nullptr;
    QpButton* cancel = nullptr;
    QpButton* remove = nullptr;
    // Incremented once per processStatusView call, so it counts successful loads: reloads expects
    // 3 after three loads, and failedReloadKeepsTheOrder expects 1 after one good load between two
    // failed ones.
    int displays = 0;
    // Collects the titles handed to processOwnAction; cancelledKeepsTheCountdownHidden shows that
    // a button titled neither cancel nor delete ends up here.
    QStringList ownActions;

    // The tests press these buttons through processBtnAction; they take their titles from the
    // base's kCancelTitle and kDeleteTitle constants, and the base's own cancel and delete
    // handling answers those presses.
    void viewDidLoad() override {
        auto* layout = new QVBoxLayout(this);
        label = new QpLabel(this);
        cancel = new QpButton(kCancelTitle, this);
        remove = new QpButton(kDeleteTitle, this);
        setButtonStyle(cancel, 1);
        setButtonStyle(remove, 0);
        layout->addWidget(label);
        layout->addWidget(cancel);
        layout->addWidget(remove);
        layout->addStretch();
    }
    // The base call comes first because appearing is what triggers a load, as reloads counts; the
    // title is set after it.
    void viewWillAppear(bool animated) override {
        QpOrderDetailBaseViewController::viewWillAppear(animated);
        setNavigationTitle(QpNaviTitle(u"订单详情"_s));
    }

protected:
    // Hides the label before deciding, so any status other than 2 leaves it hidden. With status 5
    // in reloadedAsPaidEndsTheCountdown it stays hidden, and only status 2 restarts the countdown
    // through updateleftTime.
    void processStatusView() override {
        ++displays;
        label->hide();
        if (orderGroup()->order->orderStatus.toLongLong() == 2) updateleftTime();
    }
    // Returning true tells the base the title was handled; nothing else happens, so the test can
    // compare the recorded titles.
    bool processOwnAction(const QString& title) override {
        ownActions << title;
        return true;
    }
    QpLabel* countdownLabel() const override { return label; }
};

// Builds the body the fake server returns for a detail request. For example, detail(123, 2,
// {{payRemainingTime, 5}}) yields {"order": {orderId 123, orderStatus 2, orderType 1,
// payRemainingTime 5}}. Keys in `order` replace the defaults because insert overwrites, and `more`
// adds top-level keys such as orderStore.
QJsonObject detail(qint64 id, int status, const QJsonObject& order = {}, const QJsonObject& more = {}) {
    QJsonObject o{{u"orderId"_s, id}, {u"orderStatus"_s, status}, {u"orderType"_s, 1}};
    for (auto it = order.begin(); it != order.end(); ++it) o.insert(it.key(), it.value());
    QJsonObject body{{u"order"_s, o}};
    for (auto it = more.begin(); it != more.end(); ++it) body.insert(it.key(), it.value());
    return body;
}

// What a label shows, whether plain or attributed text.
QString shown(const QLabel* label) {
    // When no attributed text is set, the string is empty, so the plain text is used instead.
    const QpAttributedString text = attributedText(label);
    return text.isEmpty() ? label->text() : text.string();
}

// An order holding only its id, which is all a screen needs before its first load; the return
// converts it to a QpModelRef.
QpModelRef<QpOrderModle> item(qint64 id) {
    QpOrderModle order;
    order.orderId = id;
    return order;
}
}  // namespace

// Each test gets a fresh QpTestApp from init, and cleanup destroys it, so server scripts, request
// counts and clock never carry over between tests.
class TestOrderDetailRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void countdownText_data();
    void countdownText();
    void countdownRunsOutOnce();
    void countdownWithoutTime_data();
    void countdownWithoutTime();
    void countdownStopsWhenTheScreenGoes();
    void cancellation_data();
    void cancellation();
    void cancelledKeepsTheCountdownHidden();
    void reloadedAsPaidEndsTheCountdown();
    void deletion_data();
    void deletion();
    void reloads();
    void failedReloadKeepsTheOrder();
    void plainDetailScreen();

private:
    RoadScreen* open(const QJsonObject& answer, qint64 id = 123);
    // Lets the clock run, then waits for `count` requests to `path` in all and for the answers.
    void settle(qint64 ms, int count, const QString& path = QpApiOrder::kGetOrderDetailById.path());
    // Counts every detail request the fake server has received since init, so the count is
    // cumulative: after open it is 1, and each later load raises it by one.
    int loads() const { return int(m_app->server().requests(QpApiOrder::kGetOrderDetailById.path()).size()); }

    std::unique_ptr<QpTestApp> m_app;
    // Guarded pointers become null when their objects are deleted, for instance a screen popped
    // and then deleted in countdownStopsWhenTheScreenGoes.
    QPointer<QpNavigationController> m_nav;
    QPointer<RoadScreen> m_screen;
};

void TestOrderDetailRoad::init() { m_app = std::make_unique<QpTestApp>(); }

void TestOrderDetailRoad::cleanup() {
    // The HUD and alerts are cleared before the app is reset; the loop keeps dismissing until
    // topAlert returns null, so stacked alerts all go.
    QpHud::hideHudMessage();
    while (QpAlertView* alert = QpTestUi::topAlert()) alert->dismissWithClickedButtonIndex(-1);
    m_app.reset();
}

// The answer is scripted before the push, because pushing starts the first load; settle then waits
// for exactly that one request and its answer.
RoadScreen* TestOrderDetailRoad::open(const QJsonObject& answer, qint64 id) {
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, answer);
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"QpOrderListViewController"_s));
    m_app->env().window()->setRootViewController(m_nav);
    m_screen = new RoadScreen;
    m_screen->setOrderItem(item(id));
    m_nav->pushViewController(m_screen, false);
    QCoreApplication::processEvents();
    settle(kLoad, 1);
    return m_screen;
}

// Runs the clock, waits until the cumulative count of requests to `path` reaches `count`, and
// waits for their answers. advance(0) then fires anything that became due at the current time.
// Unlike the shared header version, it does not process events at the end.
void TestOrderDetailRoad::settle(qint64 ms, int count, const QString& path) {
    m_app->advance(ms);
    QVERIFY(m_app->waitForRequests(count, path));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
}

// Worked rows: 125 s shows 2分05秒, then 2分04秒 a second later; 60 s shows 1分00秒 and then drops the
// minutes to 59秒; 5 s keeps two-digit seconds, 05秒 and then 04秒.
void TestOrderDetailRoad::countdownText_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("125") << 125 << u"2分05秒后未支付订单自动取消"_s << u"2分04秒后未支付订单自动取消"_s;
    QTest::newRow("60") << 60 << u"1分00秒后未支付订单自动取消"_s << u"59秒后未支付订单自动取消"_s;
    QTest::newRow("5") << 5 << u"05秒后未支付订单自动取消"_s << u"04秒后未支付订单自动取消"_s;
}

void TestOrderDetailRoad::countdownText() {
    QFETCH(int, seconds);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Status 2 with payRemainingTime is the case where processStatusView starts the countdown.
    RoadScreen* screen = open(detail(123, 2, {{u"payRemainingTime"_s, seconds}}));
    QVERIFY(screen->label->isVisible());
    QCOMPARE(shown(screen->label), first);
    // The tail in grey, the rest in the accent, all at 14 points.
    const QpAttributedString text = attributedText(screen->label);
    // The index of the first suffix character. For the 125 row the prefix 2分05秒 has 5 characters,
    // so tail is 5; characters before it must use the accent colour, and the suffix must be grey.
    const int tail = text.length() - int(u"后未支付订单自动取消"_s.size());
    QCOMPARE(text.attributesAt(0).color, std::optional<QColor>(QpPalette::kAccent));
    QCOMPARE(text.attributesAt(tail).color, std::optional<QColor>(QpPalette::kTextGrey));
    QCOMPARE(text.attributesAt(tail).font->pixelSize(), 14);
    QpTestUi::screenshot(m_app->env().window(), u"order_road_countdown"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // One second of the manual clock is exactly one countdown tick.
    m_app->advance(1000);
    QCOMPARE(shown(screen->label), second);
}

void TestOrderDetailRoad::countdownRunsOutOnce() {
    RoadScreen* screen = open(detail(123, 2, {{u"payRemainingTime"_s, 5}}));
    // The first entry is the text right after loading, before any tick.
    QStringList seen{shown(screen->label)};
    for (int i = 0; i < 4; ++i) {
        m_app->advance(1000);
        seen << shown(screen->label);
    }
    QCOMPARE(seen, (QStringList{u"05秒后未支付订单自动取消"_s, u"04秒后未支付订单自动取消"_s, u"03秒后未支付订单自动取消"_s,
                                u"02秒后未支付订单自动取消"_s, u"01秒后未支付订单自动取消"_s}));
    QCOMPARE(loads(), 1);
    // One more second brings the countdown to zero, and kLoad more lets the reload it triggers go
    // out, making two detail requests in all.
    settle(1000 + kLoad, 2);   // run out: exactly one reload
    QVERIFY(screen->hasUpdate());
    QCOMPARE(screen->displays, 2);
    // The reloaded order still awaits payment with 5 s: its countdown runs out again without a reload.
    m_app->advance(10000);
    // Waiting for idle after the clock runs ensures a stray reload would already have been
    // counted.
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(loads(), 2);
}

void TestOrderDetailRoad::countdownWithoutTime_data() {
    QTest::addColumn<QJsonObject>("order");
    // A zero time and a missing key must behave alike: the label stays hidden.
    QTest::newRow("0") << QJsonObject{{u"payRemainingTime"_s, 0}};
    QTest::newRow("missing") << QJsonObject();
}

void TestOrderDetailRoad::countdownWithoutTime() {
    QFETCH(QJsonObject, order);
    RoadScreen* screen = open(detail(123, 2, order));
    QVERIFY(screen->label->isHidden());
    settle(kLoad, 2);   // the first tick reloads once
    QVERIFY(screen->label->isHidden());
    // Five more seconds bring no further request, so a timeless order reloads only on its first
    // tick.
    m_app->advance(5000);
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(loads(), 2);
}

void TestOrderDetailRoad::countdownStopsWhenTheScreenGoes() {
    RoadScreen* screen = open(detail(123, 2, {{u"payRemainingTime"_s, 3}}));
    // With 3 s left the timer runs; the test then checks it sends nothing once the screen is gone.
    QVERIFY(screen->countdownTimer()->isActive());
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    // Delivers pending deferred deletions now, so anything the pop scheduled for deletion is gone
    // before the clock advances 10 s.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app->advance(10000);
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(loads(), 1);   // a popped screen sends nothing more
}

void TestOrderDetailRoad::cancellation_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("bargain");
    QTest::addColumn<QJsonObject>("more");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<qint64>("storeId");
    // Only status 1 with bargain 3 asks for confirmation; the same bargain with status 2 cancels
    // at once. storeId is 0 unless the body carries orderStore, as in the last row.
    QTest::newRow("deposit paid, awaiting confirmation") << 1 << 3 << QJsonObject() << true << qint64(0);
    QTest::newRow("awaiting confirmation") << 1 << 2 << QJsonObject() << false << qint64(0);
    QTest::newRow("deposit paid, awaiting payment") << 2 << 3 << QJsonObject() << false << qint64(0);
    QTest::newRow("with a store") << 2 << 0 << QJsonObject{{u"orderStore"_s, QJsonObject{{u"storeId"_s, 3003}}}} << false
                                  << qint64(3003);
}

void TestOrderDetailRoad::cancellation() {
    QFETCH(int, status);
    QFETCH(int, bargain);
    QFETCH(QJsonObject, more);
    QFETCH(bool, asks);
    QFETCH(qint64, storeId);
    // With 600 s left the countdown is still running when the cancellation happens.
    RoadScreen* screen = open(detail(123, status, {{u"bargainStatus"_s, bargain}, {u"payRemainingTime"_s, 600}}, more));
    // Scripted before any press, because a cancel that does not ask sends its request at once.
    m_app->server().answerStatus(QpApiOrder::kInvalidOrder.path(), 200);
    if (asks) {
        screen->processBtnAction(screen->cancel);
        QpAlertView* alert = QpTestUi::topAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), u"确定取消订单"_s);
        QCOMPARE(alert->message(), u"您已支付定金，现在取消将血本无归，您确定？"_s);
        QpTestUi::screenshot(m_app->env().window(), u"order_road_cancel_alert"_s);
        QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
        // Declining the alert must send nothing, which the test checks after a second of clock.
        QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
        m_app->advance(1000);
        QVERIFY(m_app->waitForIdle());
        QCOMPARE(m_app->server().requests(QpApiOrder::kInvalidOrder.path()).size(), 0);
        // A second press asks again; this time confirming sends the request.
        screen->processBtnAction(screen->cancel);
        QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    } else {
        screen->processBtnAction(screen->cancel);
        QVERIFY(!QpTestUi::topAlert());
    }
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kInvalidOrder.path()));
    QVERIFY(m_app->waitForIdle());
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kInvalidOrder.path()).bodyObject(),
                    QJsonObject({{u"orderId"_s, 123}, {u"storeId"_s, storeId}}));
    // A successful cancellation reloads the detail, making the second detail request.
    settle(kLoad, 2);
    QCOMPARE(QpTestUi::lastToast(), u"订单取消成功"_s);
    // The screen sets timeBreak once the cancellation succeeds.
    QVERIFY(screen->timeBreak());
}

// After a cancellation a countdown still running keeps its label hidden.
void TestOrderDetailRoad::cancelledKeepsTheCountdownHidden() {
    RoadScreen* screen = open(detail(123, 2, {{u"payRemainingTime"_s, 600}}));
    m_app->server().answerStatus(QpApiOrder::kInvalidOrder.path(), 200);
    screen->processBtnAction(screen->cancel);
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kInvalidOrder.path()));
    QVERIFY(m_app->waitForIdle());
    // The reload after the cancellation must finish before the next tick is checked.
    settle(kLoad, 2);
    m_app->advance(1000);
    QVERIFY(screen->label->isHidden());
    // A button created here, with a title that is neither cancel nor delete, proves such presses
    // reach processOwnAction.
    screen->processBtnAction(new QpButton(u"立即支付"_s, screen));
    QCOMPARE(screen->ownActions, QStringList{u"立即支付"_s});
}

// An "order" notice whose reload shows the order paid elsewhere: the countdown of the unpaid order ends
// and its label stays hidden.
void TestOrderDetailRoad::reloadedAsPaidEndsTheCountdown() {
    RoadScreen* screen = open(detail(123, 2, {{u"payRemainingTime"_s, 600}}));
    QVERIFY(screen->label->isVisible());
    // Dropping the first script lets the reload receive the status 5 answer.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, detail(123, 5));
    // The "order" notice triggers a reload after kLoad, just as appearing does.
    QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    settle(kLoad, 2);
    QVERIFY(!screen->countdownTimer()->isActive());
    m_app->advance(3000);
    QVERIFY(screen->label->isHidden());
}

void TestOrderDetailRoad::deletion_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("pops");
    // Status 200 shows the success toast and pops the screen; 301 shows the failure toast and
    // keeps it.
    QTest::newRow("deleted") << 200 << true;
    QTest::newRow("refused") << 301 << false;
}

void TestOrderDetailRoad::deletion() {
    QFETCH(int, status);
    QFETCH(bool, pops);
    RoadScreen* screen = open(detail(123, 8));
    m_app->server().answerStatus(QpApiOrder::kDeleteOrder.path(), status);
    screen->processBtnAction(screen->remove);
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), u"确认删除该条订单？"_s);
    QVERIFY(alert->title().isEmpty());
    // Declining the alert sends no delete request.
    QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
    QCoreApplication::processEvents();
    QCOMPARE(m_app->server().requests(QpApiOrder::kDeleteOrder.path()).size(), 0);
    screen->processBtnAction(screen->remove);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kDeleteOrder.path()));
    QVERIFY(m_app->waitForIdle());
    // The id is sent as a string inside orderIds, not as a number.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kDeleteOrder.path()).bodyObject(), QJsonObject({{u"orderIds"_s, u"123"_s}}));
    QCOMPARE(QpTestUi::lastToast(), pops ? u"删除成功"_s : u"删除失败"_s);
    // The pop after a deletion happens only once the clock has run; the stack then holds just the
    // root.
    m_app->advance(1000);
    QCOMPARE(m_nav->viewControllers().size(), pops ? 1 : 2);
}

// Appearing, being covered, appearing again and one "order" notice: three loads. A notice while covered
// loads nothing; one observer at most.
void TestOrderDetailRoad::reloads() {
    RoadScreen* screen = open(detail(123, 8));
    // Covering the screen means the notice posted below triggers no load.
    m_nav->pushViewController(new QpPlaceholderViewController(u"QpNewPayViewController"_s), false);
    QCoreApplication::processEvents();
    QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    m_app->advance(kLoad);
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(loads(), 1);
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    // Uncovering the screen makes it appear again, which gives the second load.
    settle(kLoad, 2);
    // Appearing twice still leaves exactly one observer, so a notice loads once rather than twice.
    QCOMPARE(QpNotificationCenter::defaultCenter().observerCount(u"order"_s), 1);
    QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    settle(kLoad, 3);
    QCOMPARE(loads(), 3);
    QCOMPARE(screen->displays, 3);
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    // Popping the screen removes its observer.
    QCOMPARE(QpNotificationCenter::defaultCenter().observerCount(u"order"_s), 0);
}

// A failed reload keeps the order held; before the first successful load the actions do nothing.
void TestOrderDetailRoad::failedReloadKeepsTheOrder() {
    // The first load gets a 500 answer, so the screen holds no order.
    m_app->server().script(QpApiOrder::kGetOrderDetailById.path(), QpScriptedAnswer{500, "{}"});
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"QpOrderListViewController"_s));
    m_app->env().window()->setRootViewController(m_nav);
    auto* screen = new RoadScreen;
    screen->setOrderItem(item(55));
    m_nav->pushViewController(screen, false);
    QCoreApplication::processEvents();
    settle(kLoad, 1);
    QVERIFY(!screen->hasOrder());
    // Without an order, neither cancel nor delete shows an alert or sends a request.
    screen->processBtnAction(screen->cancel);
    screen->processBtnAction(screen->remove);
    QVERIFY(!QpTestUi::topAlert());
    QCOMPARE(m_app->server().requests(QpApiOrder::kInvalidOrder.path()).size(), 0);
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kGetOrderDetailById.path()).bodyObject(), QJsonObject({{u"orderId"_s, 55}}));

    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, detail(55, 8));
    // Called directly to load on demand; this one succeeds and counts as the second request.
    screen->getOrderInfo();
    settle(kLoad, 2);
    m_app->server().clearScripts();
    // The third load fails at transport level, yet the order from the second load stays held and
    // is not displayed again.
    m_app->server().failTransport(QpApiOrder::kGetOrderDetailById.path());
    screen->getOrderInfo();
    m_app->advance(kLoad);
    QVERIFY(m_app->waitForRequests(3, QpApiOrder::kGetOrderDetailById.path()));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(screen->orderGroup()->order->orderId.toLongLong(), 55);
    QCOMPARE(screen->displays, 1);
}

void TestOrderDetailRoad::plainDetailScreen() {
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, detail(321, 8));
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"QpOrderListViewController"_s));
    m_app->env().window()->setRootViewController(m_nav);
    // The real registered controller, not RoadScreen, receives its order through the named
    // orderItem input.
    QpViewController* screen = QpScreenRegistry::instantiate(u"OrderDetailStoryboard"_s, u"QpOrderDetailViewController"_s);
    QVERIFY(qobject_cast<QpOrderDetailViewController*>(screen));
    // QpSetScreenInputs returns true once the input is accepted.
    QVERIFY(QpSetScreenInputs(screen, {{u"orderItem"_s, QVariant::fromValue(item(321))}}));
    m_nav->pushViewController(screen, false);
    QCoreApplication::processEvents();
    settle(kLoad, 1);
    QCOMPARE(m_nav->navigationBar()->titleText(), u"我的订单"_s);
    // Neither a notice nor a push followed by a pop brings a further load on this screen: the
    // count stays 1 after two seconds.
    QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    m_nav->pushViewController(new QpPlaceholderViewController(u"x"_s), false);
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    m_app->advance(2000);
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(loads(), 1);
}

// Creates the application object that Qt Test needs and runs every private slot in declaration
// order, with init and cleanup around each test.
QTEST_MAIN(TestOrderDetailRoad)
#include "tst_order_detail_road.moc"
