// The recharge detail and the merchant-voucher detail driven against the fake server on the manual clock:
// their status tables, the card box, the amounts, the phone row, the action bar and its buttons, the
// payment countdown, cancelling and paying again.
#include "QpAlertView.h"
#include "QpAnimation.h"
#include "QpApiOrder.h"
#include "QpAutoLayOutEx.h"
#include "QpButton.h"
#include "QpControlActions.h"
#include "QpHud.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMerchantVoucherDetailViewController.h"
#include "QpModelOrderGroup.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpOrderDetailTesting.h"
#include "QpNotificationCenter.h"
#include "QpOrderListViewController.h"
#include "QpPagedList.h"
#include "QpPalette.h"
#include "QpPlaceholderViewController.h"
#include "QpRechargeOrderDetailViewController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSession.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include "QpPage.h"
#include <QtTest>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// Class names handed to pushDetail to pick the detail screen; data rows carry them in their screen
// column, and payBox compares against kRecharge to load order type 6 or 7.
const QString kRecharge = u"QpRechargeOrderDetailViewController"_s;
const QString kVoucher = u"QpMerchantVoucherDetailViewController"_s;
// Every load waits this long on the manual clock before its request goes out, so each settle after
// a load advances by at least kLoad.
constexpr qint64 kLoad = QpOrderDetailBaseViewController::kLoadDelayMs;
constexpr qint64 kOrderId = 240620000101;   // beyond 32 bits
// Expected lines built from the defaults in group(): the number from orderId, the applied time
// from orderTime, and kHandled, which the tests prefix with the completion or cancel caption.
const QString kNumber = u"交  易  号：240620000101"_s;
const QString kApplied = u"申请时间：2026-12-10 08:30:00"_s;
const QString kHandled = u"2026-12-10 08:31:15"_s;
const QString kVoucherTrade = u"交易类型：商户券在线充值"_s;

// Shallow merge: each top-level key of `from` replaces the one in `into`. A nested object is
// swapped whole, so passing payInfo {payedWelfare: 100} drops payedMerchantVoucher, and the pay
// box then shows 0.00 for it.
void merge(QJsonObject& into, const QJsonObject& from) {
    for (auto it = from.begin(); it != from.end(); ++it) into.insert(it.key(), it.value());
}

// An order group as the server sends it; `order` and `more` replace keys of the defaults.
QJsonObject group(int type, int status, const QJsonObject& order = {}, const QJsonObject& more = {}) {
    // Defaults every test starts from: totalAmount 100.0 is what rechargePrice shows as "100.00",
    // and discountAmount 98.5 drives the pay box.
    QJsonObject o{{u"orderId"_s, kOrderId},
                  {u"orderType"_s, type},
                  {u"orderStatus"_s, status},
                  {u"orderTitle"_s, u"禾木咖啡商户券 200元"_s},
                  {u"orderTime"_s, u"2026-12-10 08:30:00"_s},
                  {u"handleTime"_s, kHandled},
                  {u"merchantName"_s, u"畅联通信"_s},
                  {u"totalAmount"_s, 100.0},
                  {u"discountAmount"_s, 98.5}};
    // `order` overrides keys inside the order object only, such as payRemainingTime or orderTitle.
    merge(o, order);
    QJsonObject body{{u"order"_s, o},
                     {u"merchant"_s, QJsonObject{{u"phoneNo"_s, u"021-53820007"_s}}},
                     {u"payInfo"_s, QJsonObject{{u"payedWelfare"_s, 50.0}, {u"payedMerchantVoucher"_s, 12.5}}},
                     {u"rechargeInfo"_s, QJsonObject{{u"prompt"_s, u"充值高峰期到账可能延迟，请耐心等待"_s},
                                                     {u"memberCardName"_s, u"悦容美发储值卡"_s},
                                                     {u"memberNo"_s, u"YR2024000678"_s},
                                                     {u"memberName"_s, u"林晓雨"_s},
                                                     {u"memberPhoneNo"_s, u"13800000000"_s}}}};
    // `more` replaces whole sections such as merchant, payInfo, rechargeInfo or orderStore, with
    // no merging inside them.
    merge(body, more);
    return body;
}

// What a label shows, whether plain or attributed text.
QString shown(const QLabel* label) {
    // The attributed text wins when it is not empty; otherwise the plain text is read, so the
    // helper works for both kinds of label.
    const QpAttributedString text = attributedText(label);
    return text.isEmpty() ? label->text() : text.string();
}

// qobject_cast yields null when the tagged subview is not a QpLabel, and payBox relies on that
// null to mean row 1010 is absent.
QpLabel* part(QWidget* view, int tag) { return qobject_cast<QpLabel*>(getSubviewWithTag(view, tag)); }
}  // namespace

// Every test gets a fresh QpTestApp from init(). open() pushes a detail over an order list and
// lets the first load finish. The helpers below then read the status box, the trade lines and the
// footer buttons of the screen under test.
class TestTopUpDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests, so the pay screen opened by voucherPayAgain resolves to a
    // registered screen.
    void initTestCase();
    void init();
    void cleanup();
    void rechargeStatusTable_data();
    void rechargeStatusTable();
    void rechargeCompletesOnAnOrderNotice();
    void rechargeCardLines_data();
    void rechargeCardLines();
    void payBox_data();
    void payBox();
    void phoneRow_data();
    void phoneRow();
    void deleteWiredOnce_data();
    void deleteWiredOnce();
    void nothingBeforeAFirstLoad_data();
    void nothingBeforeAFirstLoad();
    void voucherStatusTable_data();
    void voucherStatusTable();
    void voucherStatusOutsideTheTable();
    void voucherCountdown();
    void voucherCancel();
    void voucherPaidElsewhere();
    void voucherPayAgain();
    void fromTheOrderListAgainstSandbox();

private:
    // Opens the screen over an order list with an order of that id and the opener's type; waits for the first load.
    QpTopUpDetailBaseViewController* open(const QString& name, const QJsonObject& answer, int openerType = 0);
    // Lets the clock run, then waits for `count` requests to `path` in all and for the answers.
    void settle(qint64 ms, int count, const QString& path = QpApiOrder::kGetOrderDetailById.path());
    // Tag 1001 of the status box holds the status text and tag 1002 holds the payment countdown.
    QpLabel* statusLabel() const { return part(m_screen->statusView(), 1001); }
    QpLabel* countdown() const { return part(m_screen->statusView(), 1002); }
    // The trade lines are one multi-line label, so tests compare them joined with '\n'.
    QString tradeLines() const { return shown(part(m_screen->orderInfoView(), 1001)); }
    // A button counts as reachable only when it and the whole footer bar are visible within the
    // screen. A visible button inside a hidden bar cannot be tapped.
    bool reachable(int tag) const {
        QpButton* button = m_screen->footerButton(tag);
        return button && button->isVisibleTo(m_screen) && m_screen->footerView()->isVisibleTo(m_screen);
    }
    // Taps the button the way a user would, so it only reaches a button's actions when the button
    // can receive the click.
    void tap(int tag) { QTest::mouseClick(m_screen->footerButton(tag), Qt::LeftButton); }

    // Owns the fake server, the manual clock and the window. cleanup() resets it after each test.
    std::unique_ptr<QpTestApp> m_app;
    // QPointer guards let a test read these after the stack has changed.
    QPointer<QpNavigationController> m_nav;
    QPointer<QpTopUpDetailBaseViewController> m_screen;
};

void TestTopUpDetails::initTestCase() {
    // The payment screen is built elsewhere: a placeholder stands in where it is missing.
    if (!QpScreenRegistry::contains(u"payStoryboard"_s, u"QpNewPayViewController"_s))
        QpPlaceholderViewController::registerScreen(u"payStoryboard"_s, u"QpNewPayViewController"_s);
}

void TestTopUpDetails::init() { m_app = std::make_unique<QpTestApp>(); }

void TestTopUpDetails::cleanup() {
    // Any HUD and every remaining alert are dismissed before the app is dropped. The loop repeats
    // until no alert is left on top, dismissing each with index -1.
    QpHud::hideHudMessage();
    while (QpAlertView* alert = QpTestUi::topAlert()) alert->dismissWithClickedButtonIndex(-1);
    m_app.reset();
}

QpTopUpDetailBaseViewController* TestTopUpDetails::open(const QString& name, const QJsonObject& answer, int openerType) {
    // With an empty answer, the test has queued its answers in advance. They are used in order, as
    // when rechargeCompletesOnAnOrderNotice queues running, then completed.
    if (!answer.isEmpty()) m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, answer);   // else the test scripted the loads
    // The order list sits beneath the detail, so a successful deletion pops back to a stack of
    // one.
    m_nav = QpOrderDetailTesting::stackOf(*m_app, {u"QpOrderListViewController"_s});
    m_screen = qobject_cast<QpTopUpDetailBaseViewController*>(QpOrderDetailTesting::pushDetail(m_nav, name, kOrderId, openerType));
    // QVERIFY returns from the function it is in. Wrapping the checks in a lambda lets them fail
    // without open() needing to return a value there.
    [&] {
        // Before the first answer, both the page and the action bar stay hidden.
        QVERIFY(m_screen->ibScrollView()->isHidden());
        QVERIFY(m_screen->footerView()->isHidden());
    }();
    // The first load counts as request number one to the detail path.
    settle(kLoad, 1);
    return m_screen;
}

void TestTopUpDetails::settle(qint64 ms, int count, const QString& path) {
    // Counts are totals since the app started, so a reload after the first load waits for 2, and
    // the next for 3.
    QpOrderDetailTesting::settle(*m_app, ms, count, path);
}

// --- the recharge detail ---

void TestTopUpDetails::rechargeStatusTable_data() {
    QTest::addColumn<int>("openerType");
    QTest::addColumn<int>("loadedType");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("tradeType");
    // Cancelling (1002) and paying (1003) never show on the recharge detail; only the delete
    // button (1001) is checked here.
    QTest::addColumn<bool>("done");   // four trade lines and the delete button
    // On the recharge detail, statuses 7 and 2 read as running, 8 as completed, and both 100 and
    // 101 as refunded.
    QTest::newRow("phone running") << 6 << 6 << 7 << u"充值中"_s << u"话费充值"_s << false;
    QTest::newRow("phone completed") << 6 << 6 << 8 << u"已完成"_s << u"话费充值"_s << true;
    QTest::newRow("phone refunded") << 6 << 6 << 101 << u"已退款"_s << u"话费充值"_s << true;
    QTest::newRow("phone cancelled") << 6 << 6 << 100 << u"已退款"_s << u"话费充值"_s << true;
    QTest::newRow("member card awaiting payment") << 5 << 5 << 2 << u"充值中"_s << u"会员卡充值"_s << false;
    QTest::newRow("member card completed") << 5 << 5 << 8 << u"已完成"_s << u"会员卡充值"_s << true;
    // The last two rows load type 5 yet expect the phone trade type, both when the opener passes 6
    // and when it passes 0.
    QTest::newRow("the opener's type counts") << 6 << 5 << 8 << u"已完成"_s << u"话费充值"_s << true;
    QTest::newRow("no type from the opener") << 0 << 5 << 8 << u"已完成"_s << u"话费充值"_s << true;
}

void TestTopUpDetails::rechargeStatusTable() {
    QFETCH(int, openerType);
    QFETCH(int, loadedType);
    QFETCH(int, status);
    QFETCH(QString, statusText);
    QFETCH(QString, tradeType);
    QFETCH(bool, done);
    open(kRecharge, group(loadedType, status), openerType);
    QCOMPARE(m_nav->navigationBar()->titleText(), u"转充详情"_s);
    QVERIFY(m_screen->ibScrollView()->isVisibleTo(m_screen));
    QCOMPARE(statusLabel()->text(), statusText);
    QStringList lines{kNumber, u"交易类型："_s + tradeType, kApplied};
    if (done) lines << u"完成时间："_s + kHandled;
    QCOMPARE(tradeLines(), lines.join(u'\n'));
    // The bar sits at 0 from the bottom when it shows and is pushed to kBarOutOfView while the
    // recharge is still running.
    QCOMPARE(m_screen->footerTobottom(), done ? 0 : QpTopUpDetailBaseViewController::kBarOutOfView);
    QCOMPARE(reachable(1001), done);
    // The title is checked even when the button is hidden, so the button exists in both cases.
    QCOMPARE(m_screen->footerButton(1001)->currentTitle(), u"删除订单"_s);
    QVERIFY(!countdown()->isVisibleTo(m_screen));
    // Label 1002 of the description box carries rechargeInfo.prompt unchanged.
    QCOMPARE(part(m_screen->desView(), 1002)->text(), u"充值高峰期到账可能延迟，请耐心等待"_s);
    // The price comes from totalAmount (100.0), not from discountAmount (98.5).
    QCOMPARE(m_screen->rechargePrice()->text(), u"100.00"_s);
}

// Opened right after a phone recharge: running; an "order" notice reloads it as completed.
void TestTopUpDetails::rechargeCompletesOnAnOrderNotice() {
    // Two answers queued: the first load gets status 7 (running), the reload gets status 8
    // (completed).
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(6, 7));
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(6, 8));
    open(kRecharge, {}, 6);
    QCOMPARE(tradeLines(), (QStringList{kNumber, u"交易类型：话费充值"_s, kApplied}.join(u'\n')));
    QVERIFY(!reachable(1001));
    QpTestUi::screenshot(m_app->env().window(), u"recharge_detail_running"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // An "order" notice makes the open detail load again; the settle below waits for that second
    // request.
    QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    settle(kLoad, 2);
    QCOMPARE(statusLabel()->text(), u"已完成"_s);
    // Once completed, a fourth line with the handle time appears, and the delete button becomes
    // reachable.
    QCOMPARE(tradeLines(), (QStringList{kNumber, u"交易类型：话费充值"_s, kApplied, u"完成时间："_s + kHandled}.join(u'\n')));
    QVERIFY(reachable(1001));
}

void TestTopUpDetails::rechargeCardLines_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("lines");   // parts 1001 to 1004
    QTest::addColumn<bool>("beside");         // label 1002 on the line of label 1001
    // Member card lines use memberNo under the card-number caption, and put label 1002 on its own
    // line. Phone lines use memberPhoneNo and place it beside the card name.
    QTest::newRow("member card") << 5
                                 << QStringList{u"悦容美发储值卡"_s, u"卡    号：YR2024000678"_s, u"对方账户：畅联通信"_s,
                                                u"持 卡 人：林晓雨"_s}
                                 << false;
    QTest::newRow("phone") << 6
                           << QStringList{u"悦容美发储值卡"_s, u"手机号码：13800000000"_s, u"对方账户：畅联通信"_s,
                                          u"姓       名：林晓雨"_s}
                           << true;
}

void TestTopUpDetails::rechargeCardLines() {
    QFETCH(int, type);
    QFETCH(QStringList, lines);
    QFETCH(bool, beside);
    // Status 8 is used so the order is completed, and the opener's type matches the loaded type.
    open(kRecharge, group(type, 8), type);
    QStringList texts;
    for (int tag : {1001, 1002, 1003, 1004}) texts << part(m_screen->cardInfoView(), tag)->text();
    QCOMPARE(texts, lines);
    QpLabel* name = part(m_screen->cardInfoView(), 1001);
    QpLabel* number = part(m_screen->cardInfoView(), 1002);
    // Equal y means the number sits on the name's line; the intersection check keeps the two from
    // overlapping in either layout.
    QCOMPARE(number->y() == name->y(), beside);
    QVERIFY(number->geometry().intersected(name->geometry()).isEmpty());
    if (type == 5) QpTestUi::screenshot(m_app->env().window(), u"recharge_detail_member_card"_s);
    if (type == 5) QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// The pay box of both screens, in cents: 100 - 100 is "0.00", never "-0.00".
void TestTopUpDetails::payBox_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QJsonObject>("order");
    QTest::addColumn<QJsonObject>("pay");
    QTest::addColumn<QStringList>("parts");   // 1001, 1002, the invoiceable amount, 1010 (empty: no such row)
    QTest::newRow("recharge, all by points") << kRecharge << QJsonObject{{u"discountAmount"_s, 100}}
                                             << QJsonObject{{u"payedWelfare"_s, 100}}
                                             << QStringList{u"100.00"_s, u"100.00"_s, u"0.00"_s, u"0.00"_s};
    QTest::newRow("recharge, in part") << kRecharge << QJsonObject{{u"discountAmount"_s, 98.5}}
                                       << QJsonObject{{u"payedWelfare"_s, 50}, {u"payedMerchantVoucher"_s, 12.5}}
                                       << QStringList{u"98.50"_s, u"50.00"_s, u"48.50"_s, u"12.50"_s};
    // 0.3 - 0.1 computed in cents is 30 - 10 = 20, shown as "0.20".
    QTest::newRow("recharge, tenths") << kRecharge << QJsonObject{{u"discountAmount"_s, 0.3}}
                                      << QJsonObject{{u"payedWelfare"_s, 0.1}, {u"payedMerchantVoucher"_s, 0.1}}
                                      << QStringList{u"0.30"_s, u"0.10"_s, u"0.20"_s, u"0.10"_s};
    // An empty payInfo replaces the default section, so both paid amounts read as zero, and the
    // whole 45 is invoiceable.
    QTest::newRow("recharge, nothing paid yet") << kRecharge << QJsonObject{{u"discountAmount"_s, 45}} << QJsonObject()
                                                << QStringList{u"45.00"_s, u"0.00"_s, u"45.00"_s, u"0.00"_s};
    // The voucher screen has no 1010 row, so the expected text is empty; 180 - 100.01 gives 79.99
    // in the next row.
    QTest::newRow("voucher, all by points") << kVoucher << QJsonObject{{u"discountAmount"_s, 180}}
                                            << QJsonObject{{u"payedWelfare"_s, 180}}
                                            << QStringList{u"180.00"_s, u"180.00"_s, u"0.00"_s, u""_s};
    QTest::newRow("voucher, in part") << kVoucher << QJsonObject{{u"discountAmount"_s, 180}}
                                      << QJsonObject{{u"payedWelfare"_s, 100.01}}
                                      << QStringList{u"180.00"_s, u"100.01"_s, u"79.99"_s, u""_s};
}

void TestTopUpDetails::payBox() {
    QFETCH(QString, screen);
    QFETCH(QJsonObject, order);
    QFETCH(QJsonObject, pay);
    QFETCH(QStringList, parts);
    // The recharge screen loads type 6 and the voucher screen type 7, both completed (8). The pay
    // override replaces the whole payInfo section.
    open(screen, group(screen == kRecharge ? 6 : 7, 8, order, {{u"payInfo"_s, pay}}), 6);
    QWidget* box = m_screen->payInfoView();
    QCOMPARE(part(box, 1001)->text(), parts.at(0));
    QCOMPARE(part(box, 1002)->text(), parts.at(1));
    QCOMPARE(shown(part(box, 1003)), u"实付款（可开票）："_s + parts.at(2));
    // Row 1010 may be missing, and a null label compares as an empty string.
    QCOMPARE(part(box, 1010) ? part(box, 1010)->text() : QString(), parts.at(3));
    // The caption in the body colour at 14 points, the amount in the accent at 12.
    const QpAttributedString line = attributedText(part(box, 1003));
    QCOMPARE(line.attributesAt(0).color, std::optional<QColor>(QpPalette::kTextDark));
    QCOMPARE(line.attributesAt(0).font->pixelSize(), 14);
    // The caption "实付款（可开票）：" is nine characters, so index 9 is the first character of the amount.
    QCOMPARE(line.attributesAt(9).color, std::optional<QColor>(QpPalette::kAccent));
    QCOMPARE(line.attributesAt(9).font->pixelSize(), 12);
}

void TestTopUpDetails::phoneRow_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QJsonObject>("merchant");
    QTest::addColumn<QString>("dials");   // empty: the row is collapsed
    QTest::newRow("recharge") << kRecharge << QJsonObject{{u"phoneNo"_s, u"10086-09"_s}} << u"10086-09"_s;
    QTest::newRow("recharge, no phone") << kRecharge << QJsonObject() << u""_s;
    // A phone number made only of spaces and a newline collapses the row just as a missing one
    // does.
    QTest::newRow("recharge, spaces") << kRecharge << QJsonObject{{u"phoneNo"_s, u" \n "_s}} << u""_s;
    QTest::newRow("voucher") << kVoucher << QJsonObject{{u"phoneNo"_s, u"021-53820007"_s}} << u"021-53820007"_s;
    QTest::newRow("voucher, no phone") << kVoucher << QJsonObject{{u"phoneNo"_s, u""_s}} << u""_s;
}

void TestTopUpDetails::phoneRow() {
    QFETCH(QString, screen);
    QFETCH(QJsonObject, merchant);
    QFETCH(QString, dials);
    // The merchant section is replaced as a whole. An empty object leaves no phoneNo at all.
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(6, 8, {}, {{u"merchant"_s, merchant}}));
    // A second load keeps one dial action.
    open(screen, {}, 6);
    // Loads again directly, so the dial action is wired a second time before the click below.
    m_screen->getOrderInfo();
    settle(kLoad, 2);
    QWidget* row = m_screen->phoneView();
    QCOMPARE(row->isVisibleTo(m_screen), !dials.isEmpty());
    if (dials.isEmpty()) {
        // What follows moves up under the trade lines.
        QCOMPARE(m_screen->cardInfoView()->y(), m_screen->orderInfoView()->geometry().bottom() + 1 + QpPalette::kMargin);
        return;
    }
    auto* button = qobject_cast<QpButton*>(getSubviewWithTag(row, 1001));
    QCOMPARE(button->title(QpButton::Normal), u"联系电话："_s + dials);
    QCOMPARE(button->title(QpButton::Highlighted), u"联系电话："_s + dials);
    QTest::mouseClick(button, Qt::LeftButton);
    // Exactly one opened URL shows the two loads left a single dial action on the button.
    QCOMPARE(m_app->env().openedURLs().size(), 1);
    // The number is passed unchanged after the telprompt: scheme, hyphens included.
    QCOMPARE(m_app->env().openedURLs().constLast().toString(), u"telprompt:"_s + dials);
}

// Loads wire the buttons again: after two loads one tap asks once and sends one deletion.
void TestTopUpDetails::deleteWiredOnce_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("answer");
    // Completed or refunded statuses show the delete button. The refused row answers the deletion
    // with 301 to reach the failure branch.
    QTest::newRow("recharge") << kRecharge << 101 << 200;
    QTest::newRow("voucher") << kVoucher << 8 << 200;
    QTest::newRow("recharge, refused") << kRecharge << 8 << 301;
}

void TestTopUpDetails::deleteWiredOnce() {
    QFETCH(QString, screen);
    QFETCH(int, status);
    QFETCH(int, answer);
    // Type 6 and opener 6 are used for both screens; the notice below adds a second load that
    // wires the buttons again.
    open(screen, group(6, status), 6);
    QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    settle(kLoad, 2);
    // Scripted after the loads, so it only answers the deletion request.
    m_app->server().answerStatus(QpApiOrder::kDeleteOrder.path(), answer);
    QVERIFY(reachable(1001));
    tap(1001);
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    // The confirmation alert has no title, only the question as its message.
    QVERIFY(alert->title().isEmpty());
    QCOMPARE(alert->message(), u"确认删除该条订单？"_s);
    // Cancelling dismisses the alert without sending anything; the same button is then tapped
    // again to confirm.
    QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
    QVERIFY(!QpTestUi::topAlert());
    tap(1001);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    QVERIFY(!QpTestUi::topAlert());   // one alert per tap
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kDeleteOrder.path()));
    QVERIFY(m_app->waitForIdle());
    // Lets the clock run a further second, so any extra deletion would have gone out before the
    // count below.
    m_app->advance(1000);
    QCOMPARE(m_app->server().requests(QpApiOrder::kDeleteOrder.path()).size(), 1);
    // The id goes out as a string inside orderIds.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kDeleteOrder.path()).bodyObject(), QJsonObject({{u"orderIds"_s, u"240620000101"_s}}));
    QCOMPARE(QpTestUi::lastToast(), answer == 200 ? u"删除成功"_s : u"删除失败"_s);
    // On success the detail is popped back to the list. On failure it stays on top.
    QCOMPARE(m_nav->viewControllers().size(), answer == 200 ? 1 : 2);
}

// A failed first load leaves the page and the action bar hidden and the buttons without action.
void TestTopUpDetails::nothingBeforeAFirstLoad_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("transport");
    // One row answers 301 with an exception body; the other fails at the transport level. Neither
    // brings an order.
    QTest::newRow("recharge, handled status") << kRecharge << false;
    QTest::newRow("voucher, transport error") << kVoucher << true;
}

void TestTopUpDetails::nothingBeforeAFirstLoad() {
    QFETCH(QString, screen);
    QFETCH(bool, transport);
    if (transport) m_app->server().failTransport(QpApiOrder::kGetOrderDetailById.path());
    else m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 301, {}, {{u"exception"_s, u"订单不存在"_s}});
    open(screen, {}, 6);
    QVERIFY(!m_screen->hasOrder());
    QVERIFY(m_screen->ibScrollView()->isHidden());
    QVERIFY(m_screen->footerView()->isHidden());
    // Actions are sent directly because hidden buttons cannot be clicked. Tags the screen has no
    // button for are skipped.
    for (int tag : {1001, 1002, 1003}) {
        if (!m_screen->footerButton(tag)) continue;
        QpControlActions::sendActions(m_screen->footerButton(tag), QpControlEvent::TouchUpInside);
    }
    QCoreApplication::processEvents();
    QVERIFY(!QpTestUi::topAlert());
    // No alert was raised and nothing was pushed or popped.
    QCOMPARE(m_nav->topViewController(), m_screen.data());
    m_app->advance(1000);
    QVERIFY(m_app->waitForIdle());
    // Neither a cancel (kInvalidOrder) nor a deletion went out, even after a further second.
    QCOMPARE(m_app->server().requests(QpApiOrder::kInvalidOrder.path()).size() + m_app->server().requests(QpApiOrder::kDeleteOrder.path()).size(), 0);
}

// --- the merchant-voucher detail ---

void TestTopUpDetails::voucherStatusTable_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("last");   // the last trade line, empty when there are three
    QTest::addColumn<bool>("bar");
    // On the voucher detail, status 100 reads as cancelled with a cancel-time caption, unlike the
    // recharge detail. Status 102 awaits a refund with the bar hidden.
    QTest::newRow("completed") << 8 << u"已完成"_s << u"完成时间："_s + kHandled << true;
    QTest::newRow("refunded") << 101 << u"已退款"_s << u"完成时间："_s + kHandled << true;
    QTest::newRow("cancelled") << 100 << u"已取消"_s << u"取消时间："_s + kHandled << true;
    QTest::newRow("awaiting refund") << 102 << u"待退款"_s << u""_s << false;
    QTest::newRow("awaiting payment") << 2 << u"待付款"_s << u""_s << true;
}

void TestTopUpDetails::voucherStatusTable() {
    QFETCH(int, status);
    QFETCH(QString, statusText);
    QFETCH(QString, last);
    QFETCH(bool, bar);
    // Every row is given 900 seconds to pay, but only status 2 shows the countdown. The opener
    // passes no type.
    open(kVoucher, group(7, status, {{u"payRemainingTime"_s, 900}}));
    QCOMPARE(m_nav->navigationBar()->titleText(), u"充值详情"_s);
    QCOMPARE(statusLabel()->text(), statusText);
    QStringList lines{kNumber, kVoucherTrade, kApplied};
    if (!last.isEmpty()) lines << last;
    QCOMPARE(tradeLines(), lines.join(u'\n'));
    QCOMPARE(m_screen->footerTobottom(), bar ? 0 : QpTopUpDetailBaseViewController::kBarOutOfView);
    QCOMPARE(reachable(1001), bar);
    // Cancel (1002) and pay (1003) are reachable only while awaiting payment.
    QCOMPARE(reachable(1002), bar && status == 2);
    QCOMPARE(reachable(1003), bar && status == 2);
    QCOMPARE(countdown()->isVisibleTo(m_screen), status == 2);
    QCOMPARE(part(m_screen->cardInfoView(), 1001)->text(), u"禾木咖啡商户券 200元"_s);
    QCOMPARE(part(m_screen->cardInfoView(), 1003)->text(), u"对方账户：畅联通信"_s);
    // The voucher card box keeps only the title and the counterparty lines.
    QVERIFY(!part(m_screen->cardInfoView(), 1002)->isVisibleTo(m_screen));
    QVERIFY(!part(m_screen->cardInfoView(), 1004)->isVisibleTo(m_screen));
    QCOMPARE(m_screen->rechargePrice()->text(), u"100.00"_s);
    QCOMPARE(part(m_screen->desView(), 1002)->text(), u"充值高峰期到账可能延迟，请耐心等待"_s);
    if (status == 2) QpTestUi::screenshot(m_app->env().window(), u"merchant_voucher_detail_awaiting_payment"_s);
    if (status == 2) QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// A status outside the table keeps the status, trade lines, notice and bar of the load before.
void TestTopUpDetails::voucherStatusOutsideTheTable() {
    // Status 5 is not in the voucher table. The first load leaves status, trade lines and notice
    // empty, and shows the bar with deletion only.
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(7, 5));
    open(kVoucher, {});
    QVERIFY(statusLabel()->text().isEmpty());
    QVERIFY(tradeLines().isEmpty());
    QVERIFY(!m_screen->desView()->isVisibleTo(m_screen));
    QVERIFY(reachable(1001));   // the bar shows with deletion only
    QVERIFY(!reachable(1002));
    QCOMPARE(part(m_screen->cardInfoView(), 1001)->text(), u"禾木咖啡商户券 200元"_s);

    // Clears earlier scripts so the next two answers are used in order: 102 first, then 5.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(7, 102));
    // This answer carries a new title and a prompt of spaces only.
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(7, 5, {{u"orderTitle"_s, u"禾木咖啡商户券 500元"_s}},
                                                    {{u"rechargeInfo"_s, QJsonObject{{u"prompt"_s, u"   "_s}}}}));
    m_screen->getOrderInfo();
    settle(kLoad, 2);
    m_screen->getOrderInfo();
    // After the status-5 reload, status, lines, notice and hidden bar are those of the 102 load,
    // while the card title follows the latest answer.
    settle(kLoad, 3);
    QCOMPARE(statusLabel()->text(), u"待退款"_s);
    QCOMPARE(tradeLines(), (QStringList{kNumber, kVoucherTrade, kApplied}.join(u'\n')));
    QCOMPARE(part(m_screen->desView(), 1002)->text(), u"充值高峰期到账可能延迟，请耐心等待"_s);
    QVERIFY(!m_screen->footerView()->isVisibleTo(m_screen));
    QCOMPARE(part(m_screen->cardInfoView(), 1001)->text(), u"禾木咖啡商户券 500元"_s);
}

// 125 s to pay: the label counts down each second and the run-out reloads the order once.
void TestTopUpDetails::voucherCountdown() {
    // 125 s shows as 2分05秒; one second later 124 s is 2分04秒. A further 65 s leaves 59 s, and 58
    // more leave 1 s, written "01秒".
    open(kVoucher, group(7, 2, {{u"payRemainingTime"_s, 125}}));
    QVERIFY(countdown()->isVisibleTo(m_screen));
    QCOMPARE(shown(countdown()), u"2分05秒后未支付订单自动取消"_s);
    m_app->advance(1000);
    QCOMPARE(shown(countdown()), u"2分04秒后未支付订单自动取消"_s);
    m_app->advance(65000);
    QCOMPARE(shown(countdown()), u"59秒后未支付订单自动取消"_s);
    m_app->advance(58000);
    QCOMPARE(shown(countdown()), u"01秒后未支付订单自动取消"_s);
    // No reload happens while a second is still left.
    QCOMPARE(m_app->server().requests(QpApiOrder::kGetOrderDetailById.path()).size(), 1);
    // The final second plus the load delay brings the one reload, the second request.
    settle(1000 + kLoad, 2);
    QVERIFY(m_screen->hasUpdate());
    m_app->advance(200000);   // the reloaded order runs out again without a further reload
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().requests(QpApiOrder::kGetOrderDetailById.path()).size(), 2);
}

// Cancelling during the countdown: at once, the toast, the label gone for good, the reload "已取消".
void TestTopUpDetails::voucherCancel() {
    // The orderStore storeId 3008 from this load is what the cancel request carries.
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(7, 2, {{u"payRemainingTime"_s, 600}},
                                                    {{u"orderStore"_s, QJsonObject{{u"storeId"_s, 3008}}}}));
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(7, 100));
    open(kVoucher, {});
    m_app->server().answerStatus(QpApiOrder::kInvalidOrder.path(), 200);
    // Unlike deletion, cancelling asks for no confirmation.
    tap(1002);
    QVERIFY(!QpTestUi::topAlert());
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kInvalidOrder.path()));
    QVERIFY(m_app->waitForIdle());
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kInvalidOrder.path()).bodyObject(),
                    QJsonObject({{u"orderId"_s, double(kOrderId)}, {u"storeId"_s, 3008}}));
    QCOMPARE(QpTestUi::lastToast(), u"订单取消成功"_s);
    // After the toast, the detail loads again and receives the queued status 100.
    settle(kLoad, 2);
    QCOMPARE(statusLabel()->text(), u"已取消"_s);
    QVERIFY(!countdown()->isVisibleTo(m_screen));
    QVERIFY(!reachable(1002));
    QVERIFY(!reachable(1003));
    QVERIFY(reachable(1001));
    // Three more seconds of ticks do not bring the countdown back.
    m_app->advance(3000);
    QVERIFY(!countdown()->isVisibleTo(m_screen));
}

// An "order" notice that brings the order paid ends the countdown shown before.
void TestTopUpDetails::voucherPaidElsewhere() {
    // Only 30 s are left, so the 60 s advance below passes the former run-out.
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(7, 2, {{u"payRemainingTime"_s, 30}}));
    m_app->server().answerStatus(QpApiOrder::kGetOrderDetailById.path(), 200, group(7, 8));
    open(kVoucher, {});
    QVERIFY(countdown()->isVisibleTo(m_screen));
    QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    settle(kLoad, 2);
    QCOMPARE(statusLabel()->text(), u"已完成"_s);
    m_app->advance(60000);
    QVERIFY(m_app->waitForIdle());
    QVERIFY(!countdown()->isVisibleTo(m_screen));
    // The countdown ended with the paid reload, so running past its run-out added no third
    // request.
    QCOMPARE(m_app->server().requests(QpApiOrder::kGetOrderDetailById.path()).size(), 2);
}

void TestTopUpDetails::voucherPayAgain() {
    open(kVoucher, group(7, 2, {{u"payRemainingTime"_s, 600}}));
    // The pay button is titled and filled with the accent colour.
    QCOMPARE(m_screen->footerButton(1003)->currentTitle(), u"立即支付"_s);
    QCOMPARE(m_screen->footerButton(1003)->backgroundColor(), QpPalette::kAccent);
    tap(1003);
    QCoreApplication::processEvents();
    // The pay screen is pushed over the detail; when missing, it is the placeholder registered in
    // initTestCase.
    QpViewController* pay = m_nav->topViewController();
    QVERIFY(QpScreenHasName(pay, u"QpNewPayViewController"_s));
    // The order group handed over compares equal to the detail's own, and carries the 64-bit id
    // intact.
    QCOMPARE(pay->property("serviceFor").toInt(), 4);
    const auto handed = pay->property("orderGroup").value<QpModelRef<QpModelOrderGroup>>();
    QCOMPARE(handed, m_screen->orderGroup());
    QCOMPARE(handed->order->orderId.toLongLong(), kOrderId);
}

// From the order list of the development sandbox, as `bash scripts/run` shows them: the phone recharge
// that runs on its first detail read and has completed on the next, the merchant vouchers awaiting
// payment and awaiting a refund.
void TestTopUpDetails::fromTheOrderListAgainstSandbox() {
    QpTestSandbox sandbox;
    QString why;
    // On failure, `why` receives the reason and is printed with the failed check.
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    QVERIFY(!sandbox.connectApplication().isEmpty());
    QpSession::instance()->setMerchantCategoryList({});

    auto* list = new QpOrderListViewController;
    m_nav = QpOrderDetailTesting::stackOf(*m_app, {u"mineNav"_s});
    m_nav->pushViewController(list, false);
    // Runs the clock past the list's loading delay, its animation and its request delay so the
    // first page is requested.
    m_app->advance(QpPagedListBase::kLoadingDataDelayMs + QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs);
    // QTRY_COMPARE keeps processing events until the ten sandbox orders arrive or it times out.
    QTRY_COMPARE(list->orders()->count(), 10);
    QVERIFY(m_app->waitForIdle());
    // Opens the row of that order and waits for the detail's first load.
    const auto openRow = [&](qint64 orderId, const QString& status) {
        int row = 0;
        while (row < list->orders()->count() && list->orders()->at(row)->orderId.toLongLong() != orderId) ++row;
        QVERIFY(row < list->orders()->count());
        // Tapping the row pushes the detail that matches the order's type, read back from the top
        // of the stack.
        list->orderListTable()->tapRowAtIndexPath({0, row});
        QCoreApplication::processEvents();
        m_screen = qobject_cast<QpTopUpDetailBaseViewController*>(m_nav->topViewController());
        QVERIFY(m_screen);
        m_app->advance(kLoad);
        // Waits until the first load shows the expected status before looking further.
        QTRY_COMPARE(statusLabel()->text(), status);
        QVERIFY(m_app->waitForIdle());
        m_app->advance(0);
    };
    const auto back = [&] {
        // Pops without animation and gives the list two seconds on the clock to settle.
        m_nav->popViewController(false);
        QCoreApplication::processEvents();
        m_app->advance(2000);
        QVERIFY(m_app->waitForIdle());
    };

    // QVERIFY inside the lambdas returns only from the lambda, so each call is followed by a check
    // of the test's failed state.
    const auto failed = [] { return QTest::currentTestFailed(); };
    // The same order is read twice: the sandbox reports it running first and completed on the next
    // read.
    openRow(240620000101, u"充值中"_s);
    if (failed()) return;
    QVERIFY(!reachable(1001));
    back();
    openRow(240620000101, u"已完成"_s);
    if (failed()) return;
    QVERIFY(reachable(1001));
    QVERIFY(tradeLines().contains(u"交易类型：话费充值"_s));
    QVERIFY(tradeLines().contains(u"完成时间："_s));
    QpTestUi::screenshot(m_app->env().window(), u"recharge_detail_sandbox"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    back();
    openRow(240620000102, u"待付款"_s);
    if (failed()) return;
    // The sandbox's voucher awaiting payment starts with 125 s, shown as 2分05秒.
    QCOMPARE(shown(countdown()), u"2分05秒后未支付订单自动取消"_s);
    QVERIFY(reachable(1003));
    QpTestUi::screenshot(m_app->env().window(), u"merchant_voucher_detail_sandbox"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    back();
    openRow(240620000103, u"待退款"_s);
    if (failed()) return;
    // Awaiting a refund hides the whole action bar, as in voucherStatusTable.
    QVERIFY(!m_screen->footerView()->isVisibleTo(m_screen));
}

// Creates the application object and runs every private slot of TestTopUpDetails, data functions
// included.
QTEST_MAIN(TestTopUpDetails)
#include "tst_top_up_details.moc"
