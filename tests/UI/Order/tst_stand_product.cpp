// The standard order detail driven against the fake server: the status tables by delivery way, the
// actions, the pick-up and delivery section with the quick pick-up, the products and the amounts.
#include "QpAlertView.h"
#include "QpApiOrder.h"
#include "QpApiPickUp.h"
#include "QpButton.h"
#include "QpHud.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelOrderGroup.h"
#include "QpPalette.h"
#include "QpNavigationController.h"
#include "QpNotificationCenter.h"
#include "QpOrderDetailTesting.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpStandProductViewController.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QLineEdit>
#include "QpPage.h"
#include <QtTest>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// Passed to settle as the time to advance the fake clock before it counts the expected detail
// requests; open, reloadShowsTheState, products and confirmReceipt all settle with this same
// delay.
constexpr qint64 kLoad = QpOrderDetailBaseViewController::kLoadDelayMs;
// Request bodies carry the id as a JSON number, which is a double, so the tests compare against
// double(kOrderId); this 15-digit id is about 2.4e14, well under 2^53, so the double holds it
// exactly.
constexpr qint64 kOrderId = 240603000110123;   // beyond 32 bits

// Each product gets productId 5000 + n and amount n, so product(2) has id 5002, the id products()
// expects after tapping the second row.
QJsonObject product(int n) {
    return {{u"productId"_s, 5000 + n}, {u"productType"_s, 1}, {u"productName"_s, u"商品%1"_s.arg(n)},
            {u"introduction"_s, u"介绍"_s}, {u"discountPrice"_s, 12.5}, {u"amount"_s, n}};
}

// An order group as the server sends it; `order` and `more` replace keys of the defaults.
QJsonObject group(int postType, int status, const QJsonObject& order = {}, const QJsonObject& more = {}) {
    // Defaults of the order section: totalAmount 139.9 and discountAmount 129.9 come back
    // formatted as "139.90" and "129.90" on the quick pick-up result page, and discountAmount also
    // fills amount label 1001.
    QJsonObject o{{u"orderId"_s, kOrderId},
                  {u"orderStatus"_s, status},
                  {u"postType"_s, postType},
                  {u"isCashOnDelivery"_s, false},
                  {u"orderTime"_s, u"2026-12-01 10:00:00"_s},
                  {u"handleTime"_s, u"2026-12-02 09:00:00"_s},
                  {u"deliverDate"_s, u"2026-12-02 15:00:00"_s},
                  {u"receivStatus"_s, 2},
                  {u"merchantId"_s, 1008},
                  {u"merchantName"_s, u"惠民超市"_s},
                  {u"totalAmount"_s, 139.9},
                  {u"discountAmount"_s, 129.9},
                  {u"postMoney"_s, 8.0},
                  {u"receipt"_s, 2},
                  {u"message"_s, u"工作日送货"_s},
                  {u"merchantMessage"_s, u""_s}};
    // insert overwrites a default key or adds a new one, so {"isCashOnDelivery", true} replaces
    // false while "payRemainingTime" is simply added to the order.
    for (auto it = order.begin(); it != order.end(); ++it) o.insert(it.key(), it.value());
    // payInfo's nopay 137.9 is the price the unpaid rows of statusTable expect ("137.90"), and
    // invoiceMoney 12.3 is the "12.30" most other rows expect.
    QJsonObject body{
        {u"order"_s, o},
        {u"merchant"_s, QJsonObject{{u"phoneNo"_s, u"021-64120008"_s}}},
        {u"payInfo"_s, QJsonObject{{u"nopay"_s, 137.9}, {u"invoiceMoney"_s, 12.3}, {u"paymentTime"_s, u"2026-12-01 10:05:00"_s},
                                   {u"payedWelfare"_s, 100}, {u"payedProductVoucher"_s, 0}, {u"payedMerchantVoucher"_s, 20}}},
        {u"orderPost"_s, QJsonObject{{u"handleTime"_s, u"2026-12-04 18:00:00"_s}, {u"pickUpCode"_s, u"527309"_s},
                                     {u"pickUpTime"_s, u"2016-05-01 10:00:00"_s}, {u"fullName"_s, u"林晓雨"_s},
                                     {u"phoneNo"_s, u"13800000000"_s}, {u"regionFullName"_s, u"上海市徐汇区"_s},
                                     {u"address"_s, u"漕溪北路398号"_s}, {u"postcode"_s, u"200030"_s},
                                     {u"expressName"_s, u"顺丰速运"_s}, {u"expressOrderNo"_s, u"SF1402938475612"_s},
                                     {u"receiptType"_s, u"单位"_s}, {u"receiptTitle"_s, u"上海和信科技有限公司"_s},
                                     {u"receiptContent"_s, u"办公用品"_s}}},
        {u"pickUp"_s, QJsonObject{{u"name"_s, u"惠民超市（七莘路店）"_s}, {u"phoneNums"_s, u"021-64120008"_s},
                                  {u"openTime"_s, u"07:00-23:00"_s}, {u"address"_s, u"上海市闵行区七莘路3000号"_s}}},
        {u"orderProducts"_s, QJsonArray{product(1), product(2)}}};
    // Keys of `more` replace whole top-level sections instead of merging into them, so an
    // "orderProducts" array of five products drops the two default products entirely.
    for (auto it = more.begin(); it != more.end(); ++it) body.insert(it.key(), it.value());
    return body;
}

// What a label shows, whether plain or attributed text.
QString shown(const QLabel* label) {
    // When the label holds no attributed text the plain text is used, so callers can compare
    // either kind of label against one string.
    const QpAttributedString text = attributedText(label);
    return text.isEmpty() ? label->text() : text.string();
}

// Builds the expected information text: the order number line first, then the given lines in
// order, then the payment way (cash on delivery or online) and the delivery way (pick-up or
// express). For example, info({kOrdered}, false) yields four lines joined by '\n'.
QString info(const QStringList& lines, bool pickUp, bool cod = false) {
    return (QStringList{u"订单编号：240603000110123"_s} + lines +
            QStringList{cod ? u"支付方式：货到付款"_s : u"支付方式：在线支付"_s, pickUp ? u"配送方式：自提"_s : u"配送方式：快递"_s})
        .join(u'\n');
}
const QString kOrdered = u"下单时间：2026-12-01 10:00:00"_s;
const QString kPaid = u"付款时间：2026-12-01 10:05:00"_s;
// Carries no label of its own, because the rows put the cancel-time or refund-time label in front
// of it.
const QString kHandled = u"2026-12-02 09:00:00"_s;
const QString kSent = u"发货时间：2026-12-02 15:00:00"_s;
const QString kDone = u"完成时间：2026-12-04 18:00:00"_s;
}  // namespace

// Each test slot runs on a fresh QpTestApp that init creates and cleanup destroys; open builds a
// navigation stack in that app and pushes the detail screen onto it.
class TestStandProduct : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void statusTable_data();
    void statusTable();
    void payHandsTheGroup();
    void confirmReceipt();
    void reloadShowsTheState_data();
    void reloadShowsTheState();
    void backThroughAVoucherPage();
    void pickUpTime_data();
    void pickUpTime();
    void codeBox_data();
    void codeBox();
    void quickPickUp_data();
    void quickPickUp();
    void tracking();
    void products();
    void amountsAndTexts();
    void screenshots();

private:
    // `below` names the screens stacked under the detail screen; by default only the order list
    // lies beneath it.
    QpStandProductViewController* open(const QJsonObject& answer, const QStringList& below = {u"QpOrderListViewController"_s});
    // The path defaults to the detail request, which is what almost every caller waits for.
    void settle(qint64 ms, int count, const QString& path = QpApiOrder::kGetOrderDetailById.path());
    // Pushes the page up with a finger (press, move, release) until it stands at its foot.
    void dragToTheFoot(QpPage* page);
    // A hidden button reads as an empty title, which is why the data rows use "" to mean the
    // button is not shown.
    QString buttonTitle(QpButton* button) const { return button->isVisibleTo(m_screen) ? button->currentTitle() : QString(); }

    // Recreated in init and reset in cleanup, so no server script, window or screen carries over
    // from one test into the next.
    std::unique_ptr<QpTestApp> m_app;
    // QPointer fields read as null once the objects behind them are deleted with the app, instead
    // of dangling into the next test.
    QPointer<QpNavigationController> m_nav;
    QPointer<QpStandProductViewController> m_screen;
};

// Registers a placeholder only where no screen is registered under that name, so a real screen
// registered elsewhere is used whenever it exists.
void TestStandProduct::initTestCase() {
    // The payment screen and the result page are built elsewhere: placeholders stand in where they are missing.
    if (!QpScreenRegistry::contains(u"payStoryboard"_s, u"QpNewPayViewController"_s))
        QpPlaceholderViewController::registerScreen(u"payStoryboard"_s, u"QpNewPayViewController"_s);
    if (!QpScreenRegistry::contains(u"Shop"_s, u"QpShopQuickOpResultViewController"_s))
        QpPlaceholderViewController::registerScreen(u"Shop"_s, u"QpShopQuickOpResultViewController"_s);
}

// Created for every test row, so data-driven rows do not share server scripts or navigation state.
void TestStandProduct::init() {
    m_app = std::make_unique<QpTestApp>();
}

// Clears the HUD and any alerts while the app still exists, and only then releases the app.
void TestStandProduct::cleanup() {
    // The loop dismisses the top alert with index -1 until topAlert returns none, so stacked
    // alerts are all removed.
    QpHud::hideHudMessage();
    while (QpAlertView* alert = QpTestUi::topAlert()) alert->dismissWithClickedButtonIndex(-1);
    m_app.reset();
}

QpStandProductViewController* TestStandProduct::open(const QJsonObject& answer, const QStringList& below) {
    // Scripts left from the previous open are dropped first, so the new answer is the only one
    // served for the detail path.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, answer);
    // The stack is built from `below`, then the detail screen is pushed with kOrderId, so every
    // request the screen makes refers to that id.
    m_nav = QpOrderDetailTesting::stackOf(*m_app, below);
    m_screen = qobject_cast<QpStandProductViewController*>(
        QpOrderDetailTesting::pushDetail(m_nav, u"QpStandProductViewController"_s, kOrderId));
    // QVERIFY returns from the function it sits in, and open returns a pointer, so the checks run
    // inside a void lambda; a failure there records the fault but open still returns the screen.
    [&] {
        // Before its data arrives, the screen keeps both the scroll view and the footer bar
        // hidden.
        QVERIFY(m_screen->ibScrollView()->isHidden());
        QVERIFY(m_screen->footerView()->isHidden());
    }();
    // Waits out the load delay for exactly one detail request, the first load of the screen.
    settle(kLoad, 1);
    return m_screen;
}

void TestStandProduct::settle(qint64 ms, int count, const QString& path) {
    // Forwards to the shared order-detail helper using this test's app.
    QpOrderDetailTesting::settle(*m_app, ms, count, path);
}

// One row per delivery way (1 express, 2 pick-up) and status, giving the status text, information
// lines, paid price and actions the screen must show. The "post type 3" row expects every text to
// be empty and no bar at all.
void TestStandProduct::statusTable_data() {
    QTest::addColumn<int>("postType");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("cod");
    QTest::addColumn<int>("receivStatus");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("information");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("first");    // empty: hidden
    QTest::addColumn<QString>("second");
    // When true, the bar shows the merchant-code input and the button view is hidden.
    QTest::addColumn<bool>("input");       // the merchant-code input instead of the buttons
    QTest::addColumn<bool>("bar");
    // The delete action is the only action of every closed state in the table, whether cancelled,
    // refunded, awaiting refund or done.
    const QString del = u"删除订单"_s;
    QTest::newRow("express 2") << 1 << 2 << false << 2 << u"待付款"_s << info({kOrdered}, false) << u"137.90"_s
                               << u"立即支付"_s << u"取消订单"_s << false << true;
    QTest::newRow("express 5") << 1 << 5 << false << 2 << u"待发货"_s << info({kOrdered, kPaid}, false) << u"12.30"_s
                               << u""_s << u""_s << false << false;
    QTest::newRow("express 5 on delivery") << 1 << 5 << true << 2 << u"待发货"_s << info({kOrdered}, false, true)
                                           << u"12.30"_s << u""_s << u""_s << false << false;
    QTest::newRow("express 6") << 1 << 6 << false << 2 << u"待收货"_s << info({kOrdered, kPaid, kSent}, false)
                               << u"12.30"_s << u"确认收货"_s << u""_s << false << true;
    QTest::newRow("express 6 on delivery") << 1 << 6 << true << 2 << u"待收货"_s << info({kOrdered, kSent}, false, true)
                                           << u"12.30"_s << u"确认收货"_s << u""_s << false << true;
    QTest::newRow("express 100") << 1 << 100 << false << 2 << u"已取消"_s << info({u"取消时间："_s + kHandled}, false)
                                 << u"12.30"_s << del << u""_s << false << true;
    QTest::newRow("express 101 on delivery") << 1 << 101 << true << 2 << u"已退款"_s
                                             << info({u"退款时间："_s + kHandled}, false, true) << u"12.30"_s << del
                                             << u""_s << false << true;
    QTest::newRow("express 102") << 1 << 102 << false << 2 << u"待退款"_s << info({kOrdered}, false) << u"12.30"_s << del
                                 << u""_s << false << true;
    // receivStatus 5 adds the system-receipt suffix to the done line, while receivStatus 2 in the
    // next row adds the user-receipt suffix.
    QTest::newRow("express 8, system receipt") << 1 << 8 << false << 5 << u"已完成"_s
                                               << info({kOrdered, kPaid, kSent, kDone + u"(系统自动收货)"_s}, false)
                                               << u"12.30"_s << del << u""_s << false << true;
    QTest::newRow("express 8 on delivery, user receipt") << 1 << 8 << true << 2 << u"已完成"_s
                                                         << info({kOrdered, kSent, kDone + u"(用户收货)"_s}, false, true)
                                                         << u"12.30"_s << del << u""_s << false << true;
    QTest::newRow("pick-up 2") << 2 << 2 << false << 2 << u"待付款"_s << info({kOrdered}, true) << u"137.90"_s
                               << u"立即支付"_s << u"取消订单"_s << false << true;
    QTest::newRow("pick-up 6") << 2 << 6 << false << 2 << u"待收货"_s << info({kOrdered, kPaid}, true) << u"12.30"_s
                               << u""_s << u""_s << true << true;
    QTest::newRow("pick-up 100") << 2 << 100 << false << 2 << u"已取消"_s << info({u"取消时间："_s + kHandled}, true)
                                 << u"0.00"_s << del << u""_s << false << true;
    // With cash on delivery, the refunded pick-up row expects a payment-time line that has no time
    // in it.
    QTest::newRow("pick-up 101 on delivery") << 2 << 101 << true << 2 << u"已退款"_s
                                             << info({u"退款时间："_s + kHandled, u"付款时间：_"_s}, true, true) << u"12.30"_s
                                             << del << u""_s << false << true;
    QTest::newRow("pick-up 101") << 2 << 101 << false << 2 << u"已退款"_s << info({u"退款时间："_s + kHandled}, true)
                                 << u"12.30"_s << del << u""_s << false << true;
    QTest::newRow("pick-up 102 on delivery") << 2 << 102 << true << 2 << u"待退款"_s << info({kOrdered}, true, true)
                                             << u"12.30"_s << del << u""_s << false << true;
    // The data tag says the status has no row of its own; the screen shows this pick-up status as
    // done, with a done-time line.
    QTest::newRow("pick-up 5, no row of its own") << 2 << 5 << false << 2 << u"已完成"_s
                                                  << info({kOrdered, kPaid, kDone}, true) << u"12.30"_s << del << u""_s
                                                  << false << true;
    QTest::newRow("pick-up 8 on delivery") << 2 << 8 << true << 4 << u"已完成"_s << info({kOrdered, kDone}, true, true)
                                           << u"12.30"_s << del << u""_s << false << true;
    QTest::newRow("post type 3") << 3 << 8 << false << 2 << u""_s << u""_s << u""_s << u""_s << u""_s << false << false;
}

// Checks run in the order the screen builds them: texts first, then the bar; the input or buttons
// are checked only when the bar shows, and the titles only when the buttons show.
void TestStandProduct::statusTable() {
    QFETCH(int, postType);
    QFETCH(int, status);
    QFETCH(bool, cod);
    QFETCH(int, receivStatus);
    QFETCH(QString, statusText);
    QFETCH(QString, information);
    QFETCH(QString, price);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, input);
    QFETCH(bool, bar);
    QpStandProductViewController* screen =
        open(group(postType, status, {{u"isCashOnDelivery"_s, cod}, {u"receivStatus"_s, receivStatus}}));
    QVERIFY(screen->ibScrollView()->isVisibleTo(screen));
    QCOMPARE(screen->statusLabel()->text(), statusText);
    QCOMPARE(shown(screen->informationLabel()), information);
    // An empty expected price means the price line label must show no text at all, not even its
    // label.
    QCOMPARE(shown(screen->priceLineLabel()), price.isEmpty() ? QString() : u"实付款（可开票）："_s + price);
    QCOMPARE(screen->footerView()->isVisibleTo(screen), bar);
    // The bottom spacing must be zero in every row, whether the bar shows or not.
    QCOMPARE(screen->toBottomHeight(), 0);
    if (!bar) return;
    QCOMPARE(screen->pickUpinPutView()->isVisibleTo(screen), input);
    QCOMPARE(screen->buttonView()->isVisibleTo(screen), !input);
    if (input) return;
    QCOMPARE(buttonTitle(screen->firstButton()), first);
    QCOMPARE(buttonTitle(screen->secondButton()), second);
    // Filled for the first action, outlined for the rest.
    const bool filled = first == u"立即支付" || first == u"确认收货";
    // Only the pay and confirm-receipt actions fill the first button with the accent colour; the
    // delete action must not.
    QCOMPARE(screen->firstButton()->backgroundColor() == QpPalette::kAccent, filled);
}

// Pressing pay on an unpaid pick-up order pushes the payment screen. That screen is handed
// serviceFor 1 and the very order-group reference the detail screen holds, not a copy with the
// same id.
void TestStandProduct::payHandsTheGroup() {
    QpStandProductViewController* screen = open(group(2, 2, {{u"payRemainingTime"_s, 900}}));
    screen->processBtnAction(screen->firstButton());
    // Lets queued work run so the push has finished before the top of the stack is read.
    QCoreApplication::processEvents();
    QpViewController* pay = m_nav->topViewController();
    QVERIFY(QpScreenHasName(pay, u"QpNewPayViewController"_s));
    QCOMPARE(pay->property("serviceFor").toInt(), 1);
    const auto handed = pay->property("orderGroup").value<QpModelRef<QpModelOrderGroup>>();
    QCOMPARE(handed->order->orderId.toLongLong(), kOrderId);
    QCOMPARE(handed, screen->orderGroup());
}

// Confirm receipt first asks through an untitled alert. Cancel must send nothing; confirming must
// send only the order id and then reload the detail, which now shows the done state.
void TestStandProduct::confirmReceipt() {
    QpStandProductViewController* screen = open(group(1, 6));
    m_app->server().answerStatus(QpApiOrder::kConfirmReceive.path(), 200);
    screen->processBtnAction(screen->firstButton());
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    QVERIFY(alert->title().isEmpty());
    QCOMPARE(alert->message(), u"请收到货后，再确认收货\r\n否则您可能钱货两空"_s);
    QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
    QCoreApplication::processEvents();
    QCOMPARE(m_app->server().requests(QpApiOrder::kConfirmReceive.path()).size(), 0);
    // The scripts are reset so that the reload served after confirming returns status 8 instead of
    // the first answer.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kConfirmReceive.path(), 200);
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(1, 8, {{u"receivStatus"_s, 2}}));
    screen->processBtnAction(screen->firstButton());
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kConfirmReceive.path()));
    QVERIFY(m_app->waitForIdle());
    // The confirm request body holds exactly one key, the order id as a JSON number.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kConfirmReceive.path()).bodyObject(), (QJsonObject{{u"orderId"_s, double(kOrderId)}}));
    // Two detail requests in all: the one open made, plus the reload that follows the
    // confirmation.
    settle(kLoad, 2);
    QCOMPARE(screen->statusLabel()->text(), u"已完成"_s);
}

// Each gesture presses at three quarters of the page height, moves up in eight 40-pixel steps and
// releases 320 pixels higher. At most 20 gestures are made, stopping once the offset equals the
// maximum, so a page that cannot reach its foot ends the loop instead of hanging.
void TestStandProduct::dragToTheFoot(QpPage* page) {
    QWidget* window = page->window();
    for (int i = 0; i < 20 && page->contentOffset() != page->maximumContentOffset(); ++i) {
        const QPoint middle(page->width() / 2, page->height() * 3 / 4);
        // The press goes to the child widget under the point, where a real finger would land, and
        // falls back to the page when no child is there.
        QWidget* under = page->childAt(middle);
        QWidget* target = under ? under : page;
        // The finger is kept in window coordinates and mapped into the target for each event, so
        // every move is measured from the same starting point.
        const QPoint finger = page->mapTo(window, middle);
        QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(page, middle));
        for (int step = 1; step <= 8; ++step) QTest::mouseMove(target, target->mapFrom(window, finger - QPoint(0, 40 * step)));
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(window, finger - QPoint(0, 320)));
        // Advancing the fake clock by a second lets any scroll animation finish before the offset
        // is checked again.
        m_app->advance(1000);
        QCoreApplication::processEvents();
    }
}

// A reload that follows an action (cancelling, confirming the receipt) shows the page from its top, where
// the new state stands; a reload on an "order" notice leaves the page where the user had it.
void TestStandProduct::reloadShowsTheState_data() {
    // The status the order starts in; each row holds `after`, the status the reload serves, and
    // `state`, the text that status must show.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("action");   // empty: an "order" notice
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("top");
    QTest::newRow("cancelled") << 2 << u"取消订单"_s << 100 << u"已取消"_s << true;
    QTest::newRow("receipt confirmed") << 6 << u"确认收货"_s << 8 << u"已完成"_s << true;
    QTest::newRow("order notice") << 6 << QString() << 8 << u"已完成"_s << false;
}

void TestStandProduct::reloadShowsTheState() {
    QFETCH(int, status);
    QFETCH(QString, action);
    QFETCH(int, after);
    QFETCH(QString, state);
    QFETCH(bool, top);
    QJsonArray list;
    // Five products make the page taller than its view, so there is room to scroll the status
    // label out of sight.
    for (int i = 1; i <= 5; ++i) list.append(product(i));
    const QJsonObject more{{u"orderProducts"_s, list}};
    QpStandProductViewController* screen = open(group(1, status, {{u"payRemainingTime"_s, 900}}, more));
    QpPage* page = screen->ibScrollView();
    dragToTheFoot(page);
    const QPointF foot = page->contentOffset();
    // The foot offset must exceed the status label's height, so the label is out of view before
    // the reload happens.
    QVERIFY(foot.y() > screen->statusLabel()->height());

    m_app->server().clearScripts();
    // All three endpoints are scripted, so either action, or a bare notice, gets answers for every
    // request it leads to.
    m_app->server().answerStatus(QpApiOrder::kInvalidOrder.path(), 200);
    m_app->server().answerStatus(QpApiOrder::kConfirmReceive.path(), 200);
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(1, after, {}, more));
    if (action.isEmpty()) {
        QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    } else {
        // Picks the first button when its title matches, otherwise the second; the next check
        // fails if neither one carries the action.
        QpButton* button = screen->firstButton()->currentTitle() == action ? screen->firstButton() : screen->secondButton();
        QCOMPARE(button->currentTitle(), action);
        QTest::mouseClick(button, Qt::LeftButton);
        // An alert is confirmed only when the action raised one; the test does not require every
        // action to ask first.
        if (QpTestUi::topAlert()) QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
        QVERIFY(m_app->waitForIdle());
    }
    settle(kLoad, 2);
    m_app->advance(1000);
    QCoreApplication::processEvents();
    QCOMPARE(screen->statusLabel()->text(), state);
    // The state's row lies inside the page's view, or the page stands where it was.
    const QRect shownState(screen->statusLabel()->mapTo(page, QPoint(0, 0)), screen->statusLabel()->size());
    QCOMPARE(page->rect().contains(shownState), top);
    if (top) QCOMPARE(page->contentOffset(), QPointF(0, 0));
    else QVERIFY(page->contentOffset().y() > 0);
    // The file name is built from the data tag with spaces replaced, so "receipt confirmed"
    // becomes "stand_after_receipt_confirmed".
    QpTestUi::screenshot(m_app->env().window(), u"stand_after_%1"_s.arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
}

void TestStandProduct::backThroughAVoucherPage() {
    // With a product-coupon detail page under the screen, the swipe back must be allowed, and one
    // second later only one screen is left on the stack.
    open(group(1, 8), {u"mainPageNv"_s, u"QpProductCouponDetailViewController"_s});
    QpScreenEdgePanGestureRecognizer* gesture = m_nav->interactivePopGestureRecognizer();
    QVERIFY(gesture->isEnabled());
    // The existing note holds: the delegate agrees to begin, so the swipe proceeds after the rule
    // has been applied.
    QVERIFY(gesture->delegate()->gestureRecognizerShouldBegin(gesture));   // the swipe goes on after the rule
    m_app->advance(1000);
    QCOMPARE(m_nav->viewControllers().size(), 1);

    // A re-trade page lower in the stack also makes the back item return to a stack of one, even
    // with another screen "x" lying above it.
    open(group(1, 8), {u"mainPageNv"_s, u"QpProductReTradeViewController"_s, u"x"_s});
    m_screen->actionNaviItemBack();
    m_app->advance(1000);
    QCOMPARE(m_nav->viewControllers().size(), 1);

    // Without a voucher page the back item simply pops.
    open(group(1, 8), {u"QpOrderListViewController"_s, u"x"_s});
    m_screen->actionNaviItemBack();
    m_app->advance(1000);
    // The order list and "x" are still on the stack, so the pop removed only the detail screen.
    QCOMPARE(m_nav->viewControllers().size(), 2);

    // Alone on its stack the swipe is off.
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(1, 8));
    auto* alone = qobject_cast<QpStandProductViewController*>(
        QpScreenRegistry::instantiate(u"OrderDetailStoryboard"_s, u"QpStandProductViewController"_s));
    // Here the detail screen is the root of a new navigation controller, not pushed by open, so
    // nothing lies beneath it.
    auto* nav = new QpNavigationController(alone);
    m_app->env().window()->setRootViewController(nav);
    QCoreApplication::processEvents();
    QVERIFY(!nav->interactivePopGestureRecognizer()->isEnabled());
}

// A full date-time must be shown as its date part only, while a value shorter than a date is shown
// whole.
void TestStandProduct::pickUpTime_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date and time") << u"2016-05-01 10:00:00"_s << u"自提时间：2016-05-01"_s;
    QTest::newRow("shorter") << u"2016-05"_s << u"自提时间：2016-05"_s;
}

void TestStandProduct::pickUpTime() {
    QFETCH(QString, time);
    QFETCH(QString, shown);
    // QJsonObject::value returns a copy, so the nested orderPost object is edited on its own and
    // then inserted back into the answer.
    QJsonObject answer = group(2, 6);
    QJsonObject post = answer.value(u"orderPost"_s).toObject();
    post.insert(u"pickUpTime"_s, time);
    answer.insert(u"orderPost"_s, post);
    QpStandProductViewController* screen = open(answer);
    QCOMPARE(screen->pickUpTimeLabel()->text(), shown);
    // A pick-up order shows the pick-up section and hides the address view; the first place label
    // names the pick-up shop.
    QVERIFY(screen->pickUpview()->isVisibleTo(screen));
    QVERIFY(!screen->addressView()->isVisibleTo(screen));
    QCOMPARE(screen->placeLabels().at(0)->text(), u"惠民超市（七莘路店）"_s);
}

// For pick-up orders: whether the code box shows, the code text it holds, and whether the
// picked-up time item shows, by status and receivStatus.
void TestStandProduct::codeBox_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("receivStatus");
    QTest::addColumn<bool>("box");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("pickedUpItem");
    QTest::newRow("2") << 2 << 4 << false << u""_s << false;
    QTest::newRow("6") << 6 << 4 << true << u"提货码：527309"_s << false;
    QTest::newRow("100") << 100 << 4 << false << u""_s << false;
    // The code label is filled even though the box stays hidden.
    QTest::newRow("101: filled, hidden") << 101 << 2 << false << u"提货码：527309"_s << false;
    QTest::newRow("102 picked up") << 102 << 4 << true << u"提货码：527309"_s << true;
    QTest::newRow("8 picked up") << 8 << 4 << true << u"提货码：527309"_s << true;
    QTest::newRow("8") << 8 << 2 << true << u"提货码：527309"_s << false;
}

void TestStandProduct::codeBox() {
    QFETCH(int, status);
    QFETCH(int, receivStatus);
    QFETCH(bool, box);
    QFETCH(QString, code);
    QFETCH(bool, pickedUpItem);
    QpStandProductViewController* screen = open(group(2, status, {{u"receivStatus"_s, receivStatus}}));
    QCOMPARE(screen->pickUpCodeView()->isVisibleTo(screen), box);
    // The box's top offset is 0 when it shows and -60 when it is hidden.
    QCOMPARE(screen->pickUpCodeTop(), box ? 0 : -60);
    QCOMPARE(screen->pickUpCodeLabel()->text(), code);
    QCOMPARE(screen->pickUpTimeItem()->isVisibleTo(screen), pickedUpItem);
}

// Typed merchant codes for the quick pick-up; a status of 0 means no request may be sent at all.
void TestStandProduct::quickPickUp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("status");   // 0: no request
    QTest::addColumn<QString>("toast");
    QTest::newRow("blank") << u"   "_s << 0 << u"请输入商户码"_s;
    QTest::newRow("empty") << u""_s << 0 << u"请输入商户码"_s;
    // The code is sent as typed, with its spaces kept.
    QTest::newRow("sent as typed") << u" 12 "_s << 200 << u""_s;
    QTest::newRow("wrong code") << u"0000"_s << 400 << u"商户码错误"_s;
}

void TestStandProduct::quickPickUp() {
    QFETCH(QString, typed);
    QFETCH(int, status);
    QFETCH(QString, toast);
    QpStandProductViewController* screen = open(group(2, 6));
    // The answer carries the result bean, plus an exception message only when the status is 400;
    // the blank rows register a script that is never requested.
    m_app->server().answerStatus(QpApiPickUp::kQuickPickup.path(), status,
                                 {{u"quickPickUpResultBean"_s, QJsonObject{{u"handleTime"_s, u"2026-12-12 15:10:22"_s},
                                                                            {u"tips"_s, u"提货成功，感谢您的光临"_s}}}},
                                 {{u"exception"_s, status == 400 ? u"商户码错误"_s : u""_s}});
    screen->pickUpCode()->setText(typed);
    screen->pickUpClick();
    // The clock is advanced and the app left to go idle before counting, so a late request would
    // still be seen and counted.
    if (status == 0) {
        QCOMPARE(QpTestUi::lastToast(), toast);
        m_app->advance(1000);
        QVERIFY(m_app->waitForIdle());
        QCOMPARE(m_app->server().requests(QpApiPickUp::kQuickPickup.path()).size(), 0);
        return;
    }
    QVERIFY(m_app->waitForRequests(1, QpApiPickUp::kQuickPickup.path()));
    QVERIFY(m_app->waitForIdle());
    QCoreApplication::processEvents();
    // The body must hold exactly the order id and the verify code, the code compared untrimmed.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiPickUp::kQuickPickup.path()).bodyObject(),
                    (QJsonObject{{u"orderId"_s, double(kOrderId)}, {u"verifyCode"_s, typed}}));
    // After a refused code the screen stays on top and keeps what was typed, so the user can
    // correct it.
    if (status != 200) {
        QCOMPARE(QpTestUi::lastToast(), toast);
        QCOMPARE(m_nav->topViewController(), screen);
        QCOMPARE(screen->pickUpCode()->text(), typed);
        return;
    }
    QpViewController* page = m_nav->topViewController();
    QVERIFY(QpScreenHasName(page, u"QpShopQuickOpResultViewController"_s));
    const QVariantMap expected{{u"type"_s, 1},
                               {u"iMerchantName"_s, u"惠民超市"_s},
                               {u"iShopName"_s, u"惠民超市（七莘路店）"_s},
                               {u"iTime"_s, u"2026-12-12 15:10:22"_s},
                               {u"iCost"_s, u"139.90"_s},
                               {u"iPrice"_s, u"129.90"_s},
                               {u"iCheckString"_s, u"提货成功，感谢您的光临"_s},
                               {u"iOrderId"_s, kOrderId}};
    // Compared as strings, so the int type and the 64-bit order id match the page's properties
    // whatever variant type these hold.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(page->property(it.key().toUtf8().constData()).toString(), it.value().toString());
    // Handed 30 seconds; the result page counts its first second down as soon as it shows.
    const int countDown = page->property("iCountDownNumber").toInt();
    // Either value is accepted, because the count may already have ticked once by the time the
    // property is read.
    QVERIFY2(countDown == 30 || countDown == 29, qPrintable(QString::number(countDown)));
}

// Express orders show the tracking number with the express name in brackets, and the third address
// label joins region, address and postcode with spaces.
void TestStandProduct::tracking() {
    QpStandProductViewController* screen = open(group(1, 6));
    QVERIFY(screen->deliverCodeView()->isVisibleTo(screen));
    QCOMPARE(screen->trackingLabel()->text(), u"物流单号：SF1402938475612（顺丰速运）"_s);
    QCOMPARE(screen->addressLabels().at(2)->text(), u"上海市徐汇区 漕溪北路398号 200030"_s);
    QJsonObject answer = group(1, 6);
    QJsonObject post = answer.value(u"orderPost"_s).toObject();
    // An express name made of spaces only must hide the tracking view, just as an empty one would.
    post.insert(u"expressName"_s, u"  "_s);
    answer.insert(u"orderPost"_s, post);
    screen = open(answer);
    QVERIFY(!screen->deliverCodeView()->isVisibleTo(screen));
}

void TestStandProduct::products() {
    const auto withProducts = [](int count) {
        QJsonArray list;
        for (int i = 1; i <= count; ++i) list.append(product(i));
        return group(1, 8, {}, {{u"orderProducts"_s, list}});
    };
    // Three products show as three rows with no footer; the expected heights fit 42 plus 110 per
    // row (42 + 3 × 110 = 372), and 42 alone for no products.
    QpStandProductViewController* screen = open(withProducts(3));
    QCOMPARE(screen->productTableView()->numberOfRowsInSection(0), 3);
    QCOMPARE(screen->productListHeight(), 372.0);
    QVERIFY(!screen->productTableView()->footerViewForSection(0));

    screen = open(withProducts(0));
    QCOMPARE(screen->productListHeight(), 42.0);

    // Five products fold to three rows plus a 30-high footer (42 + 330 + 30 = 402) that counts the
    // 2 hidden ones; unfolded, 42 + 5 × 110 + 30 = 622.
    screen = open(withProducts(5));
    QCOMPARE(screen->productTableView()->numberOfRowsInSection(0), 3);
    QCOMPARE(screen->productListHeight(), 402.0);
    QCOMPARE(screen->footerText(), u"还有2件"_s);
    screen->handleExpandTap();
    // Each tap animates, so the clock is advanced before the new height is read.
    m_app->advance(300);
    QCOMPARE(screen->productTableView()->numberOfRowsInSection(0), 5);
    QCOMPARE(screen->productListHeight(), 622.0);
    QCOMPARE(screen->footerText(), u"收起"_s);
    screen->handleExpandTap();
    m_app->advance(300);
    QCOMPARE(screen->productListHeight(), 402.0);
    QCOMPARE(screen->footerText(), u"还有2件"_s);
    // The third tap leaves the list unfolded before the reload.
    screen->handleExpandTap();
    m_app->advance(300);
    screen->getOrderInfo();   // a reload keeps the list unfolded within the folded height
    settle(kLoad, 2);
    QCOMPARE(screen->productTableView()->numberOfRowsInSection(0), 5);
    QCOMPARE(screen->productListHeight(), 402.0);
    QCOMPARE(screen->footerText(), u"收起"_s);

    // A row opens its product page.
    screen->productTableView()->tapRowAtIndexPath({0, 1});
    QCoreApplication::processEvents();
    QpViewController* top = m_nav->topViewController();
    QVERIFY(QpScreenHasName(top, u"QpProductDetailViewController"_s));
    QCOMPARE(top->property("productId").toLongLong(), 5002);
}

void TestStandProduct::amountsAndTexts() {
    // A blank message and receipt 1, with discountAmount removed from the order section entirely.
    QJsonObject answer = group(1, 8, {{u"message"_s, u"  "_s}, {u"receipt"_s, 1}});
    QJsonObject order = answer.value(u"order"_s).toObject();
    order.remove(u"discountAmount"_s);
    answer.insert(u"order"_s, order);
    QpStandProductViewController* screen = open(answer);
    // With the discount amount missing, label 1001 shows a dash; labels 1002, 1003 and 1010 match
    // payedWelfare 100, postMoney 8 and payedMerchantVoucher 20 in payInfo.
    QCOMPARE(screen->amountLabel(1001)->text(), u"-"_s);
    QCOMPARE(screen->amountLabel(1002)->text(), u"100.00"_s);
    QCOMPARE(screen->amountLabel(1003)->text(), u"8.00"_s);
    QCOMPARE(screen->amountLabel(1010)->text(), u"20.00"_s);
    // With payedProductVoucher at 0 the coupon row is hidden, and receipt 1 hides the receipt
    // view.
    QVERIFY(!screen->couponPayView()->isVisibleTo(screen));
    QVERIFY(!screen->receiptView()->isVisibleTo(screen));
    // A message of spaces only and an empty merchant message both get the same placeholder text.
    QCOMPARE(shown(screen->buyerMessageLabel()), u"买家留言：这家伙太懒了，什么都没留下"_s);
    QCOMPARE(shown(screen->salerMessageLabel()), u"卖家留言：这家伙太懒了，什么都没留下"_s);
    QCOMPARE(screen->phoneButton()->currentTitle(), u"联系电话：021-64120008"_s);

    answer = group(1, 8);
    QJsonObject pay = answer.value(u"payInfo"_s).toObject();
    // A product voucher of 12.5 shows the coupon row and fills label 1005 with "12.50".
    pay.insert(u"payedProductVoucher"_s, 12.5);
    answer.insert(u"payInfo"_s, pay);
    // An empty merchant phone number hides the phone view.
    answer.insert(u"merchant"_s, QJsonObject{{u"phoneNo"_s, u""_s}});
    screen = open(answer);
    QVERIFY(screen->couponPayView()->isVisibleTo(screen));
    QCOMPARE(screen->amountLabel(1005)->text(), u"12.50"_s);
    QCOMPARE(screen->amountLabel(1001)->text(), u"129.90"_s);
    QVERIFY(screen->receiptView()->isVisibleTo(screen));
    QCOMPARE(shown(screen->receiptLabels().at(1)), u"发票抬头：上海和信科技有限公司"_s);
    QVERIFY(!screen->phoneView()->isVisibleTo(screen));
}

void TestStandProduct::screenshots() {
    // Four states are captured in turn, each open replacing the previous screen: unpaid pick-up,
    // shipped express, five products unfolded and scrolled into view, and the pick-up code box.
    open(group(2, 2, {{u"payRemainingTime"_s, 1500}}));
    QpTestUi::screenshot(m_app->env().window(), u"stand_pickup_unpaid"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    open(group(1, 6));
    QpTestUi::screenshot(m_app->env().window(), u"stand_express_shipped"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    QJsonArray list;
    for (int i = 1; i <= 5; ++i) list.append(product(i));
    open(group(1, 5, {}, {{u"orderProducts"_s, list}}));
    m_screen->handleExpandTap();
    m_app->advance(300);
    // Scrolls the unfolded product list into view, so the screenshot shows the rows rather than
    // the top of the page.
    m_screen->ibScrollView()->ensureVisible(m_screen->productTableView());
    QpTestUi::screenshot(m_app->env().window(), u"stand_five_products"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    open(group(2, 6));
    QpTestUi::screenshot(m_app->env().window(), u"stand_pickup_code"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// TestStandProduct is declared in this .cpp with Q_OBJECT, so the moc output included below must
// be compiled with it; QTEST_MAIN supplies main.
QTEST_MAIN(TestStandProduct)
#include "tst_stand_product.moc"
