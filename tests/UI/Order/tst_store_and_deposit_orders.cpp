// The order details of a payment in a store and of a non-standard product's deposit order, driven
// against the fake server: their status tables, amounts, collapsed sections, taps and actions.
#include "../Screen/QpScreenTestKit.h"
#include "QpAlertView.h"
#include "QpApiOrder.h"
#include "QpButton.h"
#include "QpHud.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelOrderGroup.h"
#include "QpAnimation.h"
#include "QpNavigationController.h"
#include "QpNoStandardorderDeatilViewController.h"
#include "QpOrderDetailTesting.h"
#include "QpOrderListViewController.h"
#include "QpOfflineProductViewController.h"
#include "QpOrderConfirmProductListViewCell.h"
#include "QpPalette.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTestApp.h"
#include "QpTableView.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonArray>
#include "QpPage.h"
#include <QtTest>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// Every settle() advances the fake clock by this much so that the screen's delayed detail request
// goes out; a shorter advance would leave the request count short and the wait in settle would
// fail.
constexpr qint64 kLoad = QpOrderDetailBaseViewController::kLoadDelayMs;
// The id is 240610000101234, which is above 2^31 but well below 2^53. Request bodies compare it as
// double(kOrderId) without losing digits, and squeezing it into an int would change it.
constexpr qint64 kOrderId = 240610000101234;   // beyond 32 bits
// The information label's second line for orders that show their ordering time. It must match
// orderTime in order(), which uses the same time.
const QString kOrdered = u"下单时间：2026-11-20 15:26:40"_s;
// The handle time from order(). Cancelled and refunded rows show it after their own caption
// instead of the ordering time.
const QString kHandled = u"2026-11-20 15:40:02"_s;
// Ends in a line break, so kNumber + kOrdered is the two-line text the information label is
// expected to hold.
const QString kNumber = u"订单编号：240610000101234\n"_s;

// Takes base by value, so the caller's object is untouched. Each key of more overwrites the same
// key of base. A QJsonValue::Null stays stored as null, which is how rows make a field present but
// null.
QJsonObject merged(QJsonObject base, const QJsonObject& more) {
    for (auto it = more.begin(); it != more.end(); ++it) base.insert(it.key(), it.value());
    return base;
}

// Common order fields. `more` adds the status and type, or overrides any default.
QJsonObject order(const QJsonObject& more) {
    return merged({{u"orderId"_s, kOrderId}, {u"orderTime"_s, u"2026-11-20 15:26:40"_s}, {u"handleTime"_s, kHandled},
                   {u"userFullName"_s, u"林晓雨"_s}, {u"userPhoneNo"_s, u"13800000000"_s}},
                  more);
}

// A store payment as the server sends it; `payInfo` and `more` replace keys of the defaults.
QJsonObject storePayment(int status, const QJsonObject& payInfo = {}, const QJsonObject& more = {}) {
    // orderType 2 and totalAmount 68 give the struck-through original price "68.00". In payInfo,
    // nopay and total are both 61.2 and invoiceMoney is 12.3. The status table expects "61.20" for
    // the unpaid row and "12.30" for paid ones.
    return merged({{u"order"_s, order({{u"orderStatus"_s, status}, {u"orderType"_s, 2}, {u"totalAmount"_s, 68.0}})},
                   {u"merchant"_s, QJsonObject{{u"label"_s, u"精品咖啡"_s}}},
                   {u"orderStore"_s, QJsonObject{{u"storeId"_s, 3008}, {u"storeName"_s, u"禾木咖啡（新天地店）"_s},
                                                 {u"address"_s, u"上海市黄浦区马当路245号"_s},
                                                 {u"phoneNums"_s, u"021-53820007"_s}, {u"tips"_s, u"到店出示会员码，结账更优惠"_s}}},
                   {u"payInfo"_s, merged({{u"nopay"_s, 61.2}, {u"invoiceMoney"_s, 12.3}, {u"total"_s, 61.2},
                                          {u"payedWelfare"_s, 48.9}, {u"payedMerchantVoucher"_s, 0}},
                                         payInfo)}},
                  more);
}

// A non-standard product's order; `more` replaces keys of the order.
QJsonObject depositOrder(int status, int bargainStatus, double bargain, double price, const QJsonObject& more = {},
                         double discountPrice = 1599) {
    // Unlike storePayment, `more` is merged into the order object rather than the top level.
    // bargain is the deposit and discountAmount the price the price box shows. discountPrice goes
    // only to the product line, and 0 there makes the product show its introduction instead.
    return {{u"order"_s, order(merged({{u"orderStatus"_s, status}, {u"orderType"_s, 4}, {u"bargainStatus"_s, bargainStatus},
                                       {u"bargain"_s, bargain}, {u"discountAmount"_s, price}, {u"merchantId"_s, 1006},
                                       {u"merchantName"_s, u"数码港"_s}, {u"message"_s, u"请周末上门安装"_s}},
                                      more))},
            {u"merchant"_s, QJsonObject{{u"phoneNo"_s, u"021-55220006"_s}}},
            {u"orderIntegral"_s, QJsonObject{{u"description"_s, u"订单确认后，定金从货款中抵扣"_s}}},
            {u"orderProducts"_s, QJsonArray{QJsonObject{{u"productId"_s, 5009}, {u"productType"_s, 4},
                                                        {u"productName"_s, u"家用空气净化器 X3"_s},
                                                        {u"introduction"_s, u"除甲醛，适用60平米"_s},
                                                        {u"discountPrice"_s, discountPrice}, {u"amount"_s, 1}}}}};
}

// Two overloads, because the two screens spell their footer accessor differently; this lets open()
// check the footer without knowing the screen type.
QWidget* footerOf(QpOfflineProductViewController* screen) { return screen->fotterView(); }
QWidget* footerOf(QpNoStandardorderDeatilViewController* screen) { return screen->footerView(); }

// What a label shows, whether plain or attributed text.
QString shown(const QLabel* label) {
    // An empty attributed text falls back to text(), so a label compares the same whether the
    // screen set it plain or attributed.
    const QpAttributedString text = attributedText(label);
    return text.isEmpty() ? label->text() : text.string();
}
}  // namespace

// Each slot runs on a fresh app from init(). The two QPointer fields turn null if a later open()
// replaces the root and destroys their objects.
class TestStoreAndDepositOrders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void storeStatusTable_data();
    void storeStatusTable();
    void storeCancelsAtOnce_data();
    void storeCancelsAtOnce();
    void storeDeletes();
    void storeAmounts_data();
    void storeAmounts();
    void storePhone_data();
    void storePhone();
    void storeTapOpensTheStore();
    void storeButtonsAfterTwoLoads();
    void storeFailedFirstLoad();
    void depositCases_data();
    void depositCases();
    void depositPayment();
    void depositCancellation_data();
    void depositCancellation();
    void depositTexts();
    void depositTaps();
    void screenshots();
    void againstSandbox();

private:
    template <class Screen>
    Screen* open(const QString& name, const QJsonObject& answer, int answerStatus = 200);
    QpOfflineProductViewController* openStore(const QJsonObject& answer) {
        return open<QpOfflineProductViewController>(u"QpOfflineProductViewController"_s, answer);
    }
    QpNoStandardorderDeatilViewController* openDeposit(const QJsonObject& answer) {
        return open<QpNoStandardorderDeatilViewController>(u"QpNoStandardorderDeatilViewController"_s, answer);
    }
    // Lets the clock run, then waits for `count` requests to `path` in all and for their answers.
    void settle(qint64 ms, int count, const QString& path = QpApiOrder::kGetOrderDetailById.path());
    // Returns an empty string for a hidden button, which lets data rows use an empty title to mean
    // "not shown". Visibility is taken relative to m_screen, the screen opened last.
    QString visibleTitle(QpButton* button) const {
        return button->isVisibleTo(m_screen) ? button->currentTitle() : QString();
    }

    // Owns the fake server, clock and environment. cleanup() resets it only after huds and alerts
    // are gone.
    std::unique_ptr<QpTestApp> m_app;
    QPointer<QpNavigationController> m_nav;
    QPointer<QpOrderDetailBaseViewController> m_screen;
};

// A new app per test keeps server scripts, recorded requests and opened URLs from leaking into the
// next test.
void TestStoreAndDepositOrders::init() { m_app = std::make_unique<QpTestApp>(); }

void TestStoreAndDepositOrders::cleanup() {
    // Hides the hud and dismisses every alert left open, one at a time until topAlert() returns
    // null, before the app that owns them is destroyed.
    QpHud::hideHudMessage();
    while (QpAlertView* alert = QpTestUi::topAlert()) alert->dismissWithClickedButtonIndex(-1);
    m_app.reset();
}

// The screen opened by name from the order list on the selected tab of a root frame, after its first load.
template <class Screen>
Screen* TestStoreAndDepositOrders::open(const QString& name, const QJsonObject& answer, int answerStatus) {
    // Drops the scripts of any earlier open in the same test, so this screen's first load gets
    // only this answer and status; 301 is used for a failed load.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), answerStatus, answer);
    // The placeholder makes the stack one deep below the detail, which is why storeDeletes expects
    // one controller after the pop and depositPayment expects three after the pay screen.
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"QpOrderListViewController"_s));
    // The root frame gets the new stack as its only tab. Replacing the root on each open is what
    // lets one test open several screens in turn.
    m_app->env().window()->setRootViewController(new TestRootFrame({m_nav}));
    // pushDetail picks the screen class by name. qobject_cast yields null if that name leads to
    // another class.
    auto* screen = qobject_cast<Screen*>(QpOrderDetailTesting::pushDetail(m_nav, name, kOrderId));
    m_screen = screen;
    // The lambda exists because QVERIFY returns void on failure, which a function returning
    // Screen* cannot do. Before the first load, both the content and the footer must still be
    // hidden.
    [&] {
        QVERIFY(!screen->ibScrollView()->isVisibleTo(screen));
        QVERIFY(!footerOf(screen)->isVisibleTo(screen));
    }();
    // Waits for one request more than the server has recorded so far. If two loads were already
    // recorded in this test, it waits for three, so each open waits for its own load.
    settle(kLoad, int(m_app->server().requests(QpApiOrder::kGetOrderDetailById.path()).size()) + 1);
    return screen;
}

// Forwards to the shared helper with this test's app. The path defaults to the detail request.
void TestStoreAndDepositOrders::settle(qint64 ms, int count, const QString& path) {
    QpOrderDetailTesting::settle(*m_app, ms, count, path);
}

// --- the store payment ---

void TestStoreAndDepositOrders::storeStatusTable_data() {
    // One row per order status: what the status label, information label, tip, price box and
    // action bar show.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("information");
    QTest::addColumn<bool>("tips");
    QTest::addColumn<QString>("paid");     // empty: price box hidden
    QTest::addColumn<QString>("action");   // empty: the action bar is out of view
    const QString del = u"删除订单"_s;
    // Awaiting confirmation: both the price box and the action bar are out of view, as the empty
    // strings mark.
    QTest::newRow("1") << 1 << u"待确认"_s << kNumber + kOrdered << false << u""_s << u""_s;
    QTest::newRow("2") << 2 << u"待付款"_s << kNumber + kOrdered << false << u"61.20"_s << u"取消订单"_s;
    QTest::newRow("4") << 4 << u"已付款"_s << kNumber + kOrdered << true << u"12.30"_s << del;
    QTest::newRow("8") << 8 << u"已完成"_s << kNumber + kOrdered << true << u"12.30"_s << del;
    // Refunded and cancelled rows swap the ordering time for the handle time, each with its own
    // caption.
    QTest::newRow("101") << 101 << u"已退款"_s << kNumber + u"退款时间："_s + kHandled << false << u"12.30"_s << del;
    // A cancelled order shows "0.00" even though invoiceMoney is 12.3.
    QTest::newRow("100") << 100 << u"已取消"_s << kNumber + u"取消时间："_s + kHandled << false << u"0.00"_s << del;
    // Outside the table nothing of the table is shown, and no button that could cancel a paid order.
    QTest::newRow("5") << 5 << u""_s << u""_s << false << u"-"_s << u""_s;
}

void TestStoreAndDepositOrders::storeStatusTable() {
    QFETCH(int, status);
    QFETCH(QString, statusText);
    QFETCH(QString, information);
    QFETCH(bool, tips);
    QFETCH(QString, paid);
    QFETCH(QString, action);
    QpOfflineProductViewController* screen = openStore(storePayment(status));
    QVERIFY(screen->ibScrollView()->isVisibleTo(screen));
    QCOMPARE(screen->statusLabel()->text(), statusText);
    QCOMPARE(shown(screen->informationLabel()), information);
    QCOMPARE(screen->tipLableView()->isVisibleTo(screen), tips);
    // The collapsed tip gives up its space through a zero maximum height, not just by being
    // hidden.
    QCOMPARE(screen->tipLableView()->maximumHeight(), tips ? QpOfflineProductViewController::kTipHeight : 0);
    if (tips) QCOMPARE(screen->tipLabel()->text(), u"到店出示会员码，结账更优惠"_s);
    // "-" marks the unknown status. Its price box visibility is not checked, yet both price labels
    // must be empty.
    const bool priceBox = !paid.isEmpty() && paid != u"-";
    if (paid != u"-") QCOMPARE(screen->priceInfoView()->isVisibleTo(screen), priceBox);
    // amountLabel(1003) holds the caption and the paid amount as one string; with status 2 it
    // reads the caption followed by "61.20".
    QCOMPARE(shown(screen->amountLabel(1003)), priceBox ? u"实付款（可开票）："_s + paid : QString());
    QCOMPARE(shown(screen->originePrice()), priceBox ? u"68.00"_s : QString());
    if (priceBox) {
        // value_or(0) makes a missing strikethrough fail the compare instead of dereferencing an
        // empty optional.
        QCOMPARE(attributedText(screen->originePrice()).attributesAt(0).strikethroughStyle.value_or(0), 1);
        // The amount of a cancelled order is as large as its caption.
        const QpAttributedString line = attributedText(screen->amountLabel(1003));
        // The caption's first character is 14 px. The amount's last character is 12 px, except for
        // the cancelled status 100, where it is 14 px like the caption.
        QCOMPARE(line.attributesAt(line.length() - 1).font->pixelSize(), status == 100 ? 14 : 12);
        QCOMPARE(line.attributesAt(0).font->pixelSize(), 14);
    }
    // With no action the bar is hidden and the bottom offset is -49; for example status 1 gives
    // -49, while status 2 gives 0 and the title for cancelling.
    QCOMPARE(screen->fotterView()->isVisibleTo(screen), !action.isEmpty());
    QCOMPARE(screen->toBottomHeight(), action.isEmpty() ? -49 : 0);
    if (!action.isEmpty()) QCOMPARE(screen->actionButton()->currentTitle(), action);
}

// The storeId in the cancel request comes from orderStore: 3008 when present, 0 when the key is
// null.
void TestStoreAndDepositOrders::storeCancelsAtOnce_data() {
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<int>("storeId");
    QTest::newRow("store") << storePayment(2) << 3008;
    QTest::newRow("no store") << storePayment(2, {}, {{u"orderStore"_s, QJsonValue::Null}}) << 0;
}

void TestStoreAndDepositOrders::storeCancelsAtOnce() {
    QFETCH(QJsonObject, answer);
    QFETCH(int, storeId);
    QpOfflineProductViewController* screen = openStore(answer);
    // Re-scripts after the first load: cancelling succeeds, and the reload that follows answers
    // with the cancelled status 100.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kInvalidOrder.path(), 200);
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, storePayment(100));
    screen->actionTap();
    // An unpaid store payment is cancelled without a confirmation alert.
    QVERIFY(!QpTestUi::topAlert());
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kInvalidOrder.path()));
    QVERIFY(m_app->waitForIdle());
    // The id is compared as a double because JSON numbers are doubles.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kInvalidOrder.path()).bodyObject(),
                    (QJsonObject{{u"orderId"_s, double(kOrderId)}, {u"storeId"_s, storeId}}));
    QCOMPARE(QpTestUi::lastToast(), u"订单取消成功"_s);
    // The reload after the cancel is the second detail request of this test, hence a count of 2.
    settle(kLoad, 2);
    QCOMPARE(screen->statusLabel()->text(), u"已取消"_s);
    QCOMPARE(screen->actionButton()->currentTitle(), u"删除订单"_s);
}

void TestStoreAndDepositOrders::storeDeletes() {
    // A completed order, whose action is deleting.
    QpOfflineProductViewController* screen = openStore(storePayment(8));
    m_app->server().answerStatus(QpApiOrder::kDeleteOrder.path(), 200);
    screen->actionTap();
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    // The delete alert has no title, only a message, and proceeds only after its confirm button.
    QVERIFY(alert->title().isEmpty());
    QCOMPARE(alert->message(), u"确认删除该条订单？"_s);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kDeleteOrder.path()));
    QVERIFY(m_app->waitForIdle());
    // The delete request sends the id as a decimal string under orderIds, not as a number.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kDeleteOrder.path()).bodyObject(), (QJsonObject{{u"orderIds"_s, u"240610000101234"_s}}));
    QCOMPARE(QpTestUi::lastToast(), u"删除成功"_s);
    // One second of fake time lets the screen pop after the toast, leaving only the placeholder.
    m_app->advance(1000);
    QCOMPARE(m_nav->viewControllers().size(), 1);
    QCOMPARE(m_app->server().requests(QpApiOrder::kInvalidOrder.path()).size(), 0);
}

// Each row replaces some payInfo keys. A total of 0 or below shows "-", while a null welfare or
// voucher shows "0.00".
void TestStoreAndDepositOrders::storeAmounts_data() {
    QTest::addColumn<QJsonObject>("payInfo");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("welfare");
    QTest::addColumn<QString>("voucher");
    QTest::newRow("all present") << QJsonObject{{u"payedMerchantVoucher"_s, 20}} << u"61.20"_s << u"48.90"_s << u"20.00"_s;
    QTest::newRow("total 0, welfare missing") << QJsonObject{{u"total"_s, 0}, {u"payedWelfare"_s, QJsonValue::Null}}
                                              << u"-"_s << u"0.00"_s << u"0.00"_s;
    QTest::newRow("negative total, voucher missing") << QJsonObject{{u"total"_s, -3}, {u"payedMerchantVoucher"_s, QJsonValue::Null}}
                                                     << u"-"_s << u"48.90"_s << u"0.00"_s;
}

void TestStoreAndDepositOrders::storeAmounts() {
    QFETCH(QJsonObject, payInfo);
    QFETCH(QString, total);
    QFETCH(QString, welfare);
    QFETCH(QString, voucher);
    QpOfflineProductViewController* screen = openStore(storePayment(8, payInfo));
    // Amount labels are looked up by tag: 1001 total, 1002 welfare, 1010 merchant voucher.
    QCOMPARE(screen->amountLabel(1001)->text(), total);
    QCOMPARE(screen->amountLabel(1002)->text(), welfare);
    QCOMPARE(screen->amountLabel(1010)->text(), voucher);
    QCOMPARE(screen->buyerNameLabel()->text(), u"林晓雨"_s);
    QCOMPARE(screen->buyerPhoneLabel()->text(), u"13800000000"_s);
    // Store labels 1001 to 1003 hold the store name, the merchant label and the address, in that
    // order.
    QCOMPARE(screen->storeLabel(1001)->text(), u"禾木咖啡（新天地店）"_s);
    QCOMPARE(screen->storeLabel(1002)->text(), u"精品咖啡"_s);
    QCOMPARE(screen->storeLabel(1003)->text(), u"上海市黄浦区马当路245号"_s);
}

void TestStoreAndDepositOrders::storePhone_data() {
    QTest::addColumn<QJsonValue>("phone");
    QTest::addColumn<QString>("title");   // empty: the row is collapsed
    QTest::newRow("number") << QJsonValue(u"12345"_s) << u"联系电话：12345"_s;
    // Text that is only spaces or line breaks collapses the phone row just as a missing value
    // does.
    QTest::newRow("spaces") << QJsonValue(u"   "_s) << u""_s;
    QTest::newRow("line breaks") << QJsonValue(u"\n \r\n"_s) << u""_s;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Null) << u""_s;
}

void TestStoreAndDepositOrders::storePhone() {
    QFETCH(QJsonValue, phone);
    QFETCH(QString, title);
    QJsonObject answer = storePayment(8);
    // value() returns a copy, so the nested store object is edited and then written back into the
    // answer.
    QJsonObject store = answer.value(u"orderStore"_s).toObject();
    store.insert(u"phoneNums"_s, phone);
    answer.insert(u"orderStore"_s, store);
    QpOfflineProductViewController* screen = openStore(answer);
    QCOMPARE(screen->phoneView()->isVisibleTo(screen), !title.isEmpty());
    if (title.isEmpty()) return;
    QCOMPARE(screen->phoneButton()->currentTitle(), title);
    // A tap opens exactly one telprompt URL for the stored number.
    QTest::mouseClick(screen->phoneButton(), Qt::LeftButton);
    QCOMPARE(m_app->env().openedURLs().size(), 1);
    QCOMPARE(m_app->env().openedURLs().constLast().toString(), u"telprompt:12345"_s);
}

void TestStoreAndDepositOrders::storeTapOpensTheStore() {
    QpOfflineProductViewController* screen = openStore(storePayment(8));
    // Tapping the merchant label pushes the shop detail, and processEvents lets the push run. Its
    // storeId, 3008, comes from orderStore.
    QTest::mouseClick(screen->merchantViewLable(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QpViewController* top = m_nav->topViewController();
    QVERIFY(QpScreenHasName(top, u"QpShopDetailViewController"_s));
    QCOMPARE(top->property("storeId").toLongLong(), 3008);
}

// Every load rewires nothing twice: after two loads one tap dials once and cancels once.
void TestStoreAndDepositOrders::storeButtonsAfterTwoLoads() {
    // Status 2 has both a phone row and a cancel action. The second getOrderInfo makes a second
    // load, and settle waits for it as request 2.
    QpOfflineProductViewController* screen = openStore(storePayment(2));
    screen->getOrderInfo();
    settle(kLoad, 2);
    QTest::mouseClick(screen->phoneButton(), Qt::LeftButton);
    QCOMPARE(m_app->env().openedURLs().size(), 1);
    m_app->server().answerStatus(QpApiOrder::kInvalidOrder.path(), 200);
    QTest::mouseClick(screen->actionButton(), Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kInvalidOrder.path()));
    QVERIFY(m_app->waitForIdle());
    // Advancing by kLoad lets the reload after the cancel run. The cancel request count must still
    // be 1, which a doubled connection would make 2.
    m_app->advance(kLoad);
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().requests(QpApiOrder::kInvalidOrder.path()).size(), 1);
}

// A failed first load keeps the content and the bar hidden, and the actions do nothing.
void TestStoreAndDepositOrders::storeFailedFirstLoad() {
    // An empty answer with status 301 stands for a failed first load.
    QpOfflineProductViewController* screen =
        open<QpOfflineProductViewController>(u"QpOfflineProductViewController"_s, {}, 301);
    QVERIFY(!screen->ibScrollView()->isVisibleTo(screen));
    QVERIFY(!screen->fotterView()->isVisibleTo(screen));
    // Calling the actions directly gets around the hidden bar. Neither may send a request, raise
    // an alert or push a screen.
    screen->actionTap();
    screen->merchantTap();
    m_app->advance(1000);
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().requests(QpApiOrder::kInvalidOrder.path()).size(), 0);
    QVERIFY(!QpTestUi::topAlert());
    QCOMPARE(m_nav->topViewController(), screen);
}

// --- the non-standard product's order ---

void TestStoreAndDepositOrders::depositCases_data() {
    // Each row pairs an order status with a deposit state (bargainStatus), the deposit, and the
    // price. firstStyle 0 means the first button has the accent background.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("bargainStatus");
    QTest::addColumn<double>("bargain");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("information");
    QTest::addColumn<QString>("deposit");   // empty: not set
    QTest::addColumn<QString>("priceText"); // empty: the price box is collapsed
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("firstStyle");
    QTest::addColumn<QString>("second");    // empty: hidden
    const QString ordered = kNumber + kOrdered, cancelled = kNumber + u"取消时间："_s + kHandled;
    const QString cancel = u"取消订单"_s, del = u"删除订单"_s;
    // An unpaid deposit shows its amount, makes paying the deposit the first, plain button, and
    // moves cancelling to the second button.
    QTest::newRow("1, 2, deposit 50") << 1 << 2 << 50.0 << 1599.0 << u"待确认"_s << ordered << u"未付定金：50.00"_s
                                      << u"1599.00"_s << u"支付定金"_s << 1 << cancel;
    // A price of 0 shows "-" in the price box rather than collapsing it, while the unpaid deposit
    // of 0 still reads "0.00".
    QTest::newRow("1, 2, deposit 0") << 1 << 2 << 0.0 << 0.0 << u"待确认"_s << ordered << u"未付定金：0.00"_s << u"-"_s
                                     << u"支付定金"_s << 1 << cancel;
    // A paid deposit leaves cancelling as the only button, in accent style.
    QTest::newRow("1, 3") << 1 << 3 << 200.0 << 1599.0 << u"待确认"_s << ordered << u"已付定金：200.00"_s << u"1599.00"_s
                          << cancel << 0 << u""_s;
    QTest::newRow("1, 3, deposit 0, price 0") << 1 << 3 << 0.0 << 0.0 << u"待确认"_s << ordered << u"已付定金：0.00"_s
                                              << u"-"_s << cancel << 0 << u""_s;
    QTest::newRow("1, 1") << 1 << 1 << 30.0 << 100.0 << u"待确认"_s << ordered << u"定金：30.00"_s << u"100.00"_s << cancel
                          << 0 << u""_s;
    // With the plain deposit state, a deposit of 0 shows "-", unlike the unpaid state in the row
    // above that shows "0.00".
    QTest::newRow("1, 1, deposit 0") << 1 << 1 << 0.0 << 100.0 << u"待确认"_s << ordered << u"定金：-"_s << u"100.00"_s
                                     << cancel << 0 << u""_s;
    // Plain deposit with price 0: the deposit label and price are left empty, and the price box
    // collapses.
    QTest::newRow("1, 1, price 0") << 1 << 1 << 30.0 << 0.0 << u"待确认"_s << ordered << u""_s << u""_s << cancel << 0
                                   << u""_s;
    // bargainStatus 4 with status 1 reads as completed, with deleting as its only action.
    QTest::newRow("1, 4 falls through") << 1 << 4 << 50.0 << 1599.0 << u"已完成"_s << ordered << u"已付定金：50.00"_s
                                        << u"1599.00"_s << del << 1 << u""_s;
    // Cancelled rows show the cancel time, and only deleting is offered whatever the deposit
    // state.
    QTest::newRow("100, 4, deposit 0") << 100 << 4 << 0.0 << 1599.0 << u"已取消"_s << cancelled << u"已付定金：-"_s
                                       << u"1599.00"_s << del << 1 << u""_s;
    QTest::newRow("100, 2") << 100 << 2 << 50.0 << 1599.0 << u"已取消"_s << cancelled << u"未付定金：50.00"_s
                            << u"1599.00"_s << del << 1 << u""_s;
    QTest::newRow("100, 1, price 0") << 100 << 1 << 0.0 << 0.0 << u"已取消"_s << cancelled << u"定金：-"_s << u""_s << del
                                     << 1 << u""_s;
    // bargainStatus 5 shows the paid-deposit caption, like 3 and 4.
    QTest::newRow("8, 5") << 8 << 5 << 50.0 << 1599.0 << u"已完成"_s << ordered << u"已付定金：50.00"_s << u"1599.00"_s
                          << del << 1 << u""_s;
}

void TestStoreAndDepositOrders::depositCases() {
    QFETCH(int, status);
    QFETCH(int, bargainStatus);
    QFETCH(double, bargain);
    QFETCH(double, price);
    QFETCH(QString, statusText);
    QFETCH(QString, information);
    QFETCH(QString, deposit);
    QFETCH(QString, priceText);
    QFETCH(QString, first);
    QFETCH(int, firstStyle);
    QFETCH(QString, second);
    // The footer is visible in every row, unlike the store screen's, which can hide it.
    QpNoStandardorderDeatilViewController* screen = openDeposit(depositOrder(status, bargainStatus, bargain, price));
    QVERIFY(screen->footerView()->isVisibleTo(screen));
    QCOMPARE(screen->statusLabel()->text(), statusText);
    QCOMPARE(shown(screen->informationLabel()), information);
    QCOMPARE(screen->depositLabel()->text(), deposit);
    QCOMPARE(screen->priceView()->isVisibleTo(screen), !priceText.isEmpty());
    if (!priceText.isEmpty()) QCOMPARE(screen->priceLabel()->text(), priceText);
    // When the deposit label is left empty, the price label must be too.
    if (deposit.isEmpty()) QCOMPARE(screen->priceLabel()->text(), QString());   // neither line set
    QCOMPARE(visibleTitle(screen->firstButton()), first);
    // Only the background's equality with the accent colour is checked, not any other style.
    QCOMPARE(screen->firstButton()->backgroundColor() == QpPalette::kAccent, firstStyle == 0);
    QCOMPARE(visibleTitle(screen->secondButton()), second);
    // The deposit box shows for every deposit state but the plain deposit.
    QCOMPARE(screen->barginView()->isVisibleTo(screen), bargainStatus != 1);
}

void TestStoreAndDepositOrders::depositPayment() {
    // An unpaid deposit, whose first button pays it.
    QpNoStandardorderDeatilViewController* screen = openDeposit(depositOrder(1, 2, 50, 1599));
    screen->getOrderInfo();   // a second load wires nothing twice
    settle(kLoad, 2);
    QTest::mouseClick(screen->firstButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Placeholder, detail and pay screen make three.
    QCOMPARE(m_nav->viewControllers().size(), 3);
    QpViewController* pay = m_nav->topViewController();
    QVERIFY(QpScreenHasName(pay, u"QpNewNostandPayViewController"_s));
    // The pay screen receives the order group through a property. It must equal the detail
    // screen's own group and carry kOrderId.
    const auto handed = pay->property("orderGroup").value<QpModelRef<QpModelOrderGroup>>();
    QCOMPARE(handed, screen->orderGroup());
    QCOMPARE(handed->order->orderId.toLongLong(), kOrderId);
    QCOMPARE(m_app->server().requests(QpApiOrder::kInvalidOrder.path()).size(), 0);
}

// Only a paid deposit warns before cancelling.
void TestStoreAndDepositOrders::depositCancellation_data() {
    QTest::addColumn<int>("bargainStatus");
    QTest::addColumn<bool>("warns");
    QTest::newRow("deposit paid: warned") << 3 << true;
    QTest::newRow("deposit unpaid: at once") << 2 << false;
    QTest::newRow("plain deposit: at once") << 1 << false;
}

void TestStoreAndDepositOrders::depositCancellation() {
    QFETCH(int, bargainStatus);
    QFETCH(bool, warns);
    QpNoStandardorderDeatilViewController* screen = openDeposit(depositOrder(1, bargainStatus, 200, 1599));
    m_app->server().answerStatus(QpApiOrder::kInvalidOrder.path(), 200);
    // With an unpaid deposit, the first button pays it, so cancelling sits on the second button;
    // otherwise it is the first.
    QpButton* cancel = bargainStatus == 2 ? screen->secondButton() : screen->firstButton();
    QCOMPARE(cancel->currentTitle(), u"取消订单"_s);
    if (warns) {
        // Answering the warning with its cancel button must send no cancel request, even after
        // time passes.
        QTest::mouseClick(cancel, Qt::LeftButton);
        QpAlertView* alert = QpTestUi::topAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), u"确定取消订单"_s);
        QCOMPARE(alert->message(), u"您已支付定金，现在取消将血本无归，您确定？"_s);
        QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
        m_app->advance(1000);
        QVERIFY(m_app->waitForIdle());
        QCOMPARE(m_app->server().requests(QpApiOrder::kInvalidOrder.path()).size(), 0);
    }
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The second tap goes through only when the warning is confirmed. Without a warning, no alert
    // appears at all.
    if (warns) QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    else QVERIFY(!QpTestUi::topAlert());
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kInvalidOrder.path()));
    QVERIFY(m_app->waitForIdle());
    // Deposit orders have no orderStore, so storeId is 0.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kInvalidOrder.path()).bodyObject(),
                    (QJsonObject{{u"orderId"_s, double(kOrderId)}, {u"storeId"_s, 0}}));
    QCOMPARE(QpTestUi::lastToast(), u"订单取消成功"_s);
}

void TestStoreAndDepositOrders::depositTexts() {
    QpNoStandardorderDeatilViewController* screen = openDeposit(depositOrder(1, 2, 50, 1599));
    QVERIFY(screen->messageView()->isVisibleTo(screen));
    // The buyer message is shown with a caption before it, as attributed or plain text.
    QCOMPARE(shown(screen->messageLabel()), u"买家留言：请周末上门安装"_s);
    // The score box shows the orderIntegral description.
    QVERIFY(screen->scoreView()->isVisibleTo(screen));
    QCOMPARE(screen->scoreLabel()->text(), u"订单确认后，定金从货款中抵扣"_s);
    QCOMPARE(screen->merchantNameLabel()->text(), u"数码港"_s);
    QCOMPARE(screen->buyerNameLabel()->text(), u"林晓雨"_s);
    // The phone comes from the merchant's phoneNo, not from a store.
    QCOMPARE(screen->phoneButton()->currentTitle(), u"联系电话：021-55220006"_s);
    QCOMPARE(screen->productLine()->productTitle()->text(), u"家用空气净化器 X3"_s);
    // The product line takes its price from discountPrice and shows the amount as "X" followed by
    // the count.
    QCOMPARE(screen->productLine()->price()->text(), u"1599.00"_s);
    QCOMPARE(screen->productLine()->amount()->text(), u"X1"_s);
    QVERIFY(!screen->secondIntroductionLabel()->isVisibleTo(screen));
    QTest::mouseClick(screen->phoneButton(), Qt::LeftButton);
    QCOMPARE(m_app->env().openedURLs().constLast().toString(), u"telprompt:021-55220006"_s);

    // Blank message and note collapse their boxes; a product without a price shows its introduction.
    QJsonObject answer = depositOrder(1, 2, 50, 1599, {{u"message"_s, u" \n "_s}}, 0);
    // A description that is only spaces collapses the score box.
    answer.insert(u"orderIntegral"_s, QJsonObject{{u"description"_s, u"  "_s}});
    // Opening again replaces the root, so `screen` is reassigned to the new screen.
    screen = openDeposit(answer);
    QVERIFY(!screen->messageView()->isVisibleTo(screen));
    QVERIFY(!screen->scoreView()->isVisibleTo(screen));
    QVERIFY(screen->secondIntroductionLabel()->isVisibleTo(screen));
    QCOMPARE(screen->secondIntroductionLabel()->text(), u"除甲醛，适用60平米"_s);

    // An order without products shows no product and its tap opens nothing.
    answer = depositOrder(8, 3, 50, 1599);
    // An empty products array hides the product view.
    answer.insert(u"orderProducts"_s, QJsonArray());
    screen = openDeposit(answer);
    QVERIFY(!screen->productView()->isVisibleTo(screen));
    // Called directly because the product view is hidden; the top of the stack must stay this
    // screen.
    screen->handleProductTap();
    QCOMPARE(m_nav->topViewController(), screen);
}

void TestStoreAndDepositOrders::depositTaps() {
    QpNoStandardorderDeatilViewController* screen = openDeposit(depositOrder(8, 3, 50, 1599));
    // The merchant tap pushes the merchant detail with merchantId 1006 from the order. Popping
    // without animation restores the detail before the next tap.
    QTest::mouseClick(screen->merchantView(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QpViewController* top = m_nav->topViewController();
    QVERIFY(QpScreenHasName(top, u"QpMerchantDetailViewController"_s));
    QCOMPARE(top->property("merchantId").toLongLong(), 1006);
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    // The product tap hands the product's id and type to the product detail.
    QTest::mouseClick(screen->productView(), Qt::LeftButton);
    QCoreApplication::processEvents();
    top = m_nav->topViewController();
    QVERIFY(QpScreenHasName(top, u"QpProductDetailViewController"_s));
    QCOMPARE(top->property("productId").toLongLong(), 5009);
    QCOMPARE(top->property("productType").toLongLong(), 4);
}

void TestStoreAndDepositOrders::screenshots() {
    // Each open replaces the root, so every screenshot holds one screen, checked for the texts it
    // shows.
    openStore(storePayment(8));
    QpTestUi::screenshot(m_app->env().window(), u"offline_completed"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    openStore(storePayment(2));
    QpTestUi::screenshot(m_app->env().window(), u"offline_unpaid"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    openDeposit(depositOrder(1, 2, 50, 1599));
    QpTestUi::screenshot(m_app->env().window(), u"nostandard_unpaid_deposit"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // A cancelled deposit order with an empty message and no price.
    openDeposit(depositOrder(100, 4, 0, 0, {{u"message"_s, u""_s}}, 0));
    QpTestUi::screenshot(m_app->env().window(), u"nostandard_cancelled"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// The demo account's orders in the development sandbox, opened from the order list as `bash scripts/run`
// shows them: the store payment awaiting payment is cancelled and reads cancelled from then on, and the
// deposit order awaiting its deposit hands the order to the deposit payment.
void TestStoreAndDepositOrders::againstSandbox() {
    QpTestSandbox sandbox;
    QString why;
    // `why` receives the reason if the sandbox fails to start.
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    QVERIFY(!sandbox.connectApplication().isEmpty());
    // Waits for the app to go idle, fires timers that are already due, then drains queued events.
    const auto wait = [this] {
        QVERIFY(m_app->waitForIdle());
        m_app->advance(0);
        QCoreApplication::processEvents();
    };
    // Builds a fresh stack with the order list filtered by `status`, and waits for its first page.
    // It then taps the row whose orderId matches and returns the screen on top, or nullptr if no
    // row matches.
    const auto openFromList = [&](qint64 status, qint64 orderId) -> QpViewController* {
        m_nav = new QpNavigationController(new QpPlaceholderViewController(u"mineNav"_s));
        m_app->env().window()->setRootViewController(new TestRootFrame({m_nav}));
        auto* list = new QpOrderListViewController;
        list->setOrderStatus(status);
        m_nav->pushViewController(list, false);
        // The list waits for its loading delay, the animation and the request delay before its
        // first request, so the clock advances by their sum.
        m_app->advance(QpPagedListBase::kLoadingDataDelayMs + QpAnimation::kDefaultDurationMs +
                       QpPagedListBase::kDefaultRequestDelayMs);
        // QTRY_VERIFY returns void, so it runs inside a lambda. It polls because the sandbox
        // answers on real time.
        [&] { QTRY_VERIFY(list->orders()->count() > 0); }();
        wait();
        const auto& rows = list->orders()->rows();
        for (int row = 0; row < rows.size(); ++row) {
            // Rows live in section 0; the tapped row's index is where the id matched.
            if (rows.at(row)->orderId.toLongLong() != orderId) continue;
            list->orderListTable()->tapRowAtIndexPath({0, row});
            m_app->advance(kLoad + QpAnimation::kDefaultDurationMs);
            wait();
            return m_nav->topViewController();
        }
        return nullptr;
    };

    auto* store = qobject_cast<QpOfflineProductViewController*>(openFromList(2, 240610000101));
    QVERIFY(store);
    // QTRY is needed because the sandbox answers asynchronously.
    QTRY_COMPARE(store->statusLabel()->text(), u"待付款"_s);
    wait();
    QCOMPARE(store->storeLabel(1001)->text(), u"禾木咖啡（新天地店）"_s);
    QCOMPARE(shown(store->amountLabel(1003)), u"实付款（可开票）：61.20"_s);
    QpTestUi::screenshot(m_app->env().window(), u"offline_sandbox_unpaid"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // The unpaid payment is cancelled without an alert. After kLoad the screen reloads and reads
    // the cancelled status.
    store->actionTap();
    QTRY_COMPARE(QpTestUi::lastToast(), u"订单取消成功"_s);
    m_app->advance(kLoad);
    QTRY_COMPARE(store->statusLabel()->text(), u"已取消"_s);
    wait();
    // After cancelling, the paid amount shows "0.00".
    QCOMPARE(shown(store->amountLabel(1003)), u"实付款（可开票）：0.00"_s);
    QpTestUi::screenshot(m_app->env().window(), u"offline_sandbox_cancelled"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());

    auto* deposit = qobject_cast<QpNoStandardorderDeatilViewController*>(openFromList(1, 240610000103));
    QVERIFY(deposit);
    QTRY_COMPARE(deposit->depositLabel()->text(), u"未付定金：50.00"_s);
    wait();
    QpTestUi::screenshot(m_app->env().window(), u"nostandard_sandbox_unpaid_deposit"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // Paying the deposit pushes the pay screen, which is popped before the next order is opened
    // from a new list.
    QTest::mouseClick(deposit->firstButton(), Qt::LeftButton);
    QVERIFY(QpScreenHasName(m_nav->topViewController(), u"QpNewNostandPayViewController"_s));
    m_nav->popViewController(false);
    wait();
    // Lets any delayed load run before the next list is built.
    m_app->advance(kLoad);
    wait();
    deposit = qobject_cast<QpNoStandardorderDeatilViewController*>(openFromList(1, 240610000104));
    QVERIFY(deposit);
    // This order has a paid deposit of 0, and it carries neither a message nor a note.
    QTRY_COMPARE(deposit->depositLabel()->text(), u"已付定金：0.00"_s);
    QVERIFY(!deposit->messageView()->isVisibleTo(deposit));
    QVERIFY(!deposit->scoreView()->isVisibleTo(deposit));
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestStoreAndDepositOrders)
#include "tst_store_and_deposit_orders.moc"
