// The points transfer: the recipient step's checks and request, the submit step's alert, checks,
// amounts and body, and the completion page, against the fake server.
#include "QpAlertView.h"
#include "QpApiUser.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpJsonAssert.h"
#include "QpTestUi.h"
#include "QpWalletTesting.h"
#include "QpWalletTransferSubmitViewController.h"
#include "QpWalletTransferVerifyViewController.h"
#include <QJsonArray>
#include <QLineEdit>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;
using namespace QpWalletTesting;

namespace {
// The signed-in account's number: the recipient step refuses it, and the code request must carry
// it.
const QString kOwnPhone = u"13800000000"_s;
// The message for a transfer whose outcome is unknown, shown first in an alert and afterwards as a
// toast.
const QString kUnknown = u"转送结果未知，请到积分历史中查看"_s;
}

// Drives the two transfer steps against the app's fake server, whose answers are scripted per path
// before the screen asks; every test starts from a freshly signed-in app.
class TestWalletTransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_app.reset(); }

    void recipientChecks_data();
    void recipientChecks();
    void recipientAccepted();
    void recipientRefused();
    void amounts_data();
    void amounts();
    void amountFieldTakesAnAmount();
    void alertComesFirstAndCancelSendsNothing();
    void codeForTheOwnNumberOnce();
    void fullBody();
    void failedTransferKeepsTheForm_data();
    void failedTransferKeepsTheForm();
    void unknownOutcome_data();
    void unknownOutcome();
    void refusedConnectionSendsAgain();

private:
    // The submit step with the code and 50 points typed, "确定" confirmed.
    QpWalletTransferSubmitViewController* submitFifty();
    QpWalletTransferVerifyViewController* openVerify(const QJsonObject& wallet);
    QpWalletTransferSubmitViewController* openSubmit(const QJsonValue& integral);
    void confirm(QpWalletTransferSubmitViewController* submit);
    std::unique_ptr<QpTestApp> m_app;
    QpNavigationController* m_nav = nullptr;
};

void TestWalletTransfer::init() {
    m_app = std::make_unique<QpTestApp>();
    signIn(*m_app, kOwnPhone);
}

QpWalletTransferVerifyViewController* TestWalletTransfer::openVerify(const QJsonObject& wallet) {
    // The wallet answer is scripted before the push, since the verify screen asks for the wallet
    // as it opens; settle then waits for that one request.
    m_app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, wallet);
    m_nav = stackOf(*m_app, {u"QpWalletMainViewController"_s});
    auto* verify = push<QpWalletTransferVerifyViewController>(m_nav, QpScreens::WalletTransferVerify);
    settle(*m_app, 1, QpApiWallet::kGetWallet.path());
    return verify;
}

// The submit step handed a wallet with these points (null: no wallet).
QpWalletTransferSubmitViewController* TestWalletTransfer::openSubmit(const QJsonValue& integral) {
    // The submit step is pushed above the wallet and verify screens, with the recipient's name and
    // number as inputs.
    m_nav = stackOf(*m_app, {u"QpWalletMainViewController"_s, u"QpWalletTransferVerifyViewController"_s});
    QVariantMap inputs{{u"name"_s, u"林建国"_s}, {u"phone"_s, u"13900000001"_s}};
    // A null integral leaves out "dataWelfare", so the step has no balance and any amount fails
    // the balance check.
    if (!integral.isNull()) {
        QpModelMyWallet wallet;
        wallet.integral = QpAmount(integral);
        inputs.insert(u"dataWelfare"_s, QVariant::fromValue(QpModelRef<QpModelMyWallet>(wallet)));
    }
    auto* submit = push<QpWalletTransferSubmitViewController>(m_nav, QpScreens::WalletTransferSubmit, inputs);
    QCoreApplication::processEvents();
    return submit;
}

void TestWalletTransfer::confirm(QpWalletTransferSubmitViewController* submit) {
    // Only raises the confirm alert; pressing one of its buttons is left to the caller.
    submit->actionConfirm();
    QCoreApplication::processEvents();
}

void TestWalletTransfer::recipientChecks_data() {
    QTest::addColumn<QJsonObject>("wallet");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("toast");
    // Ten points, enough for the checks after the balance to be reached.
    const QJsonObject some{{u"integral"_s, 10}};
    QTest::newRow("no points") << QJsonObject{{u"integral"_s, 0}} << u"林建国"_s << u"13900000001"_s << u"没有积分可以转送"_s;
    // An empty wallet answer counts as no points.
    QTest::newRow("no wallet answer") << QJsonObject() << u"林建国"_s << u"13900000001"_s << u"没有积分可以转送"_s;
    // A name of spaces is blank once trimmed.
    QTest::newRow("blank name") << some << u"   "_s << u"13900000001"_s << u"请输入赠与人姓名"_s;
    QTest::newRow("bad number") << some << u"林建国"_s << u"12345"_s << u"请输入正确手机号码"_s;
    QTest::newRow("not starting with 1") << some << u"林建国"_s << u"23900000001"_s << u"请输入正确手机号码"_s;
    QTest::newRow("own number") << some << u"林建国"_s << kOwnPhone << u"不能转送积分给自己"_s;
}

void TestWalletTransfer::recipientChecks() {
    QFETCH(QJsonObject, wallet);
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, toast);
    auto* verify = openVerify(wallet);
    type(verify->ibTableView(), u"赠与人姓名"_s, name);
    type(verify->ibTableView(), u"赠与人手机号"_s, phone);
    verify->actionNext();
    // The toast is compared right after actionNext, so these checks run without waiting for
    // anything.
    QCOMPARE(QpTestUi::lastToast(), toast);
    // After 100 ms of test time the verify request still has not been sent.
    m_app->advance(100);
    QVERIFY(m_app->server().requests(QpApiWallet::kToIntegralTransferVerify.path()).isEmpty());
}

void TestWalletTransfer::recipientAccepted() {
    auto* verify = openVerify({{u"integral"_s, 856.3}});
    // 856.3 is shown with two decimals.
    QCOMPARE(detailOf(verify->ibTableView(), u"可用积分余额:"_s), u"856.30"_s);
    QpTestUi::screenshot(verify, u"wallet_transfer_recipient"_s);
    QP_VERIFY_SHOWN_TEXTS(verify);
    m_app->server().answerStatus(QpApiWallet::kToIntegralTransferVerify.path(), 200, {{u"userFullName"_s, u"林建国"_s}});
    // Spaces around the typed name are trimmed before it is sent and passed on.
    type(verify->ibTableView(), u"赠与人姓名"_s, u" 林建国 "_s);
    type(verify->ibTableView(), u"赠与人手机号"_s, u"13900000001"_s);
    verify->actionNext();
    settle(*m_app, 1, QpApiWallet::kToIntegralTransferVerify.path(), 0);
    // The verify body holds the number and the trimmed name and nothing else.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiWallet::kToIntegralTransferVerify.path()).bodyObject(),
                    (QJsonObject{{u"phoneNo"_s, u"13900000001"_s}, {u"fullName"_s, u"林建国"_s}}));
    auto* submit = qobject_cast<QpWalletTransferSubmitViewController*>(m_nav->topViewController());
    QVERIFY(submit);
    QCOMPARE(submit->name(), u"林建国"_s);
    QCOMPARE(submit->phone(), u"13900000001"_s);
    // The wallet fetched on opening reaches the submit step: 856.3 points are 85630 cents.
    QCOMPARE(submit->dataWelfare()->integral.money().cents(), 85630);
    QCOMPARE(detailOf(submit->ibTableView(), u"可用积分余额"_s), u"856.30"_s);
    QpTestUi::screenshot(submit, u"wallet_transfer_submit"_s);
    QP_VERIFY_SHOWN_TEXTS(submit);
}

void TestWalletTransfer::recipientRefused() {
    auto* verify = openVerify({{u"integral"_s, 10}});
    // A refusal arrives as status 301 with the reason in the answer's "exception", which the
    // screen shows as the toast.
    m_app->server().answerStatus(QpApiWallet::kToIntegralTransferVerify.path(), 301, {},
                                 {{u"exception"_s, u"赠与人信息不匹配"_s}});
    type(verify->ibTableView(), u"赠与人姓名"_s, u"王五"_s);
    type(verify->ibTableView(), u"赠与人手机号"_s, u"13900000009"_s);
    verify->actionNext();
    settle(*m_app, 1, QpApiWallet::kToIntegralTransferVerify.path(), 0);
    QCOMPARE(QpTestUi::lastToast(), u"赠与人信息不匹配"_s);
    QCOMPARE(m_nav->topViewController(), verify);
}

void TestWalletTransfer::amounts_data() {
    // "typed" is set in the field, "alertAmount" is the amount the alert shows with two decimals,
    // and "integral" is the cents expected in the body.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("alertAmount");
    QTest::addColumn<QString>("toast");      // empty: sent
    QTest::addColumn<qint64>("integral");
    QTest::newRow("12.5") << u"12.5"_s << u"12.50"_s << QString() << qint64(1250);
    // 0.57 and 19.99 times 100 fall just short of a whole number in double arithmetic; the
    // expected 57 and 1999 show no cent is lost.
    QTest::newRow("0.57") << u"0.57"_s << u"0.57"_s << QString() << qint64(57);
    QTest::newRow("0.53") << u"0.53"_s << u"0.53"_s << QString() << qint64(53);
    QTest::newRow("19.99") << u"19.99"_s << u"19.99"_s << QString() << qint64(1999);
    // Digits before the first non-digit are kept: "12abc" is sent as 12.00, that is 1200 cents.
    QTest::newRow("12abc") << u"12abc"_s << u"12.00"_s << QString() << qint64(1200);
    // A third decimal is cut, not rounded: 1.239 becomes 1.23 and 123 cents.
    QTest::newRow("1.239") << u"1.239"_s << u"1.23"_s << QString() << qint64(123);
    // The whole balance of 100 may be sent; one hundredth more is refused.
    QTest::newRow("equal to the balance") << u"100"_s << u"100.00"_s << QString() << qint64(10000);
    QTest::newRow("a hundredth above") << u"100.01"_s << u"100.01"_s << u"转送积分余额不足"_s << qint64(0);
    QTest::newRow("nothing typed") << QString() << u"0.00"_s << u"请输入转送积分"_s << qint64(0);
    QTest::newRow("no number") << u"abc"_s << u"0.00"_s << u"请输入转送积分"_s << qint64(0);
    // A negative amount appears in the alert as typed, yet is refused with the same toast as an
    // empty field.
    QTest::newRow("negative") << u"-5"_s << u"-5.00"_s << u"请输入转送积分"_s << qint64(0);
    // Set without typing (the field refuses a ninth whole digit as it is typed): refused before the balance.
    QTest::newRow("beyond eight whole digits") << u"123456789"_s << u"123456789.00"_s << u"金额不能超过99999999.99"_s << qint64(0);
}

void TestWalletTransfer::amounts() {
    QFETCH(QString, typed);
    QFETCH(QString, alertAmount);
    QFETCH(QString, toast);
    QFETCH(qint64, integral);
    m_app->server().answerStatus(QpApiWallet::kToIntegralTransfer.path(), 200);
    // Every row runs against a balance of 100 points.
    auto* submit = openSubmit(100);
    type(submit->ibTableView(), u"验证码"_s, u"1234"_s);
    type(submit->ibTableView(), u"转送积分"_s, typed);
    confirm(submit);
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    // The alert names the recipient passed to the step and the amount with two decimals.
    QCOMPARE(alert->message(), u"确定向林建国转送%1元？"_s.arg(alertAmount));
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    // Refused rows must toast and, even 100 ms later, have sent no transfer.
    if (!toast.isEmpty()) {
        QCOMPARE(QpTestUi::lastToast(), toast);
        m_app->advance(100);
        QVERIFY(m_app->server().requests(QpApiWallet::kToIntegralTransfer.path()).isEmpty());
        return;
    }
    settle(*m_app, 1, QpApiWallet::kToIntegralTransfer.path(), 0);
    const QJsonObject body = m_app->server().lastRequest(QpApiWallet::kToIntegralTransfer.path()).bodyObject();
    // The amount goes as a JSON number of cents, not as text.
    QVERIFY(body.value(u"integral"_s).isDouble());
    QCOMPARE(body.value(u"integral"_s).toInteger(), integral);
}

// Typed key by key, the points field takes eight whole digits and two decimals.
void TestWalletTransfer::amountFieldTakesAnAmount() {
    auto* submit = openSubmit(100);
    auto* cell = qobject_cast<QpTableLayoutCell*>(
        submit->ibTableView()->cellForRowAtIndexPath(pathOf(submit->ibTableView(), u"转送积分"_s)));
    QVERIFY(cell && cell->cInput());
    // The ninth whole digit and the letter are dropped and the third decimal is refused, leaving
    // 12345678.99; the table row holds the same text.
    QTest::keyClicks(cell->cInput(), u"123456789a.999"_s);
    QCOMPARE(cell->cInput()->text(), u"12345678.99"_s);
    QCOMPARE(QpTableLayout::getCellValueWithTitle(submit->ibTableView(), u"转送积分"_s).toString(), u"12345678.99"_s);
}

void TestWalletTransfer::alertComesFirstAndCancelSendsNothing() {
    auto* submit = openSubmit(QJsonValue());   // no wallet, no code: the alert still comes first
    type(submit->ibTableView(), u"转送积分"_s, u"5"_s);
    confirm(submit);
    QVERIFY(QpTestUi::topAlert());
    // No toast before the alert: none of the checks run until its "确定".
    QCOMPARE(QpTestUi::lastToast(), QString());
    QpTestUi::screenshot(submit, u"wallet_transfer_alert"_s);
    QP_VERIFY_SHOWN_TEXTS(submit);
    QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
    QCOMPARE(QpTestUi::lastToast(), QString());
    // The checks run after "确定", in order: the balance before the code.
    confirm(submit);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    QCOMPARE(QpTestUi::lastToast(), u"转送积分余额不足"_s);
    // With 10 points the balance passes, and the missing code is reported next.
    auto* withPoints = openSubmit(10);
    type(withPoints->ibTableView(), u"转送积分"_s, u"5"_s);
    confirm(withPoints);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    QCOMPARE(QpTestUi::lastToast(), u"请输入验证码"_s);
    m_app->advance(100);
    // None of these refusals sent a transfer.
    QVERIFY(m_app->server().requests(QpApiWallet::kToIntegralTransfer.path()).isEmpty());
}

// The code button asks a type-7 code for the user's own number, through the shared requester: a
// second tap while the answer is out or the countdown runs sends nothing.
void TestWalletTransfer::codeForTheOwnNumberOnce() {
    auto* submit = openSubmit(100);
    QpButton* button = submit->codeButton();
    QVERIFY(button);
    // The code answer is held so the second tap falls while the request is still out.
    QpScriptedAnswer held;
    held.hold = true;
    held.body = QJsonDocument(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}, {u"exception"_s, u"ok"_s}}}}).toJson();
    m_app->server().script(QpApiUser::kGetVerifyCode.path(), held);
    QTest::mouseClick(button, Qt::LeftButton);
    // Waits until the first request has reached the server before tapping again.
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    QTest::mouseClick(button, Qt::LeftButton);
    m_app->server().releaseHeld();
    settle(*m_app, 1, QpApiUser::kGetVerifyCode.path());
    // A third tap after the answer falls in the countdown.
    QTest::mouseClick(button, Qt::LeftButton);
    m_app->advance(100);
    // Across the three taps only the first request was sent, for the user's own number and code
    // type 7.
    QCOMPARE(m_app->server().requests(QpApiUser::kGetVerifyCode.path()).size(), 1);
    const QJsonObject body = m_app->server().lastRequest(QpApiUser::kGetVerifyCode.path()).bodyObject();
    QCOMPARE(body.value(u"phoneNo"_s).toString(), kOwnPhone);
    QCOMPARE(body.value(u"verifyCodeType"_s).toInt(), 7);
    QCOMPARE(QpTestUi::lastToast(), u"发送验证码成功"_s);
}

void TestWalletTransfer::fullBody() {
    m_app->server().answerStatus(QpApiWallet::kToIntegralTransfer.path(), 200);
    auto* submit = openSubmit(856.3);
    // The step shows the user's own number in its phone row.
    QCOMPARE(rowData(submit->ibTableView(), u"手机号"_s).value(u"vString"_s).toString(), kOwnPhone);
    type(submit->ibTableView(), u"验证码"_s, u"1234"_s);
    type(submit->ibTableView(), u"转送积分"_s, u"100"_s);
    type(submit->ibTableView(), u"留言"_s, u"节日快乐"_s);
    confirm(submit);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    settle(*m_app, 1, QpApiWallet::kToIntegralTransfer.path(), 0);
    // 100 points go as 10000 cents, with isSmsSend 1 and the typed message.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiWallet::kToIntegralTransfer.path()).bodyObject(),
                    (QJsonObject{{u"phoneNo"_s, u"13900000001"_s}, {u"fullName"_s, u"林建国"_s},
                                 {u"verifyCode"_s, u"1234"_s}, {u"integral"_s, 10000}, {u"isSmsSend"_s, 1},
                                 {u"message"_s, u"节日快乐"_s}}));
    // A successful transfer leads to the completion page.
    QCOMPARE(topName(m_nav), u"QpWalletTransferCompleteViewController"_s);
}

void TestWalletTransfer::failedTransferKeepsTheForm_data() {
    // Statuses 301, 500 and 303 each count as a failed transfer.
    QTest::addColumn<int>("status");
    QTest::newRow("refused (301)") << 301;
    QTest::newRow("unknown status 500") << 500;
    QTest::newRow("303") << 303;
}

void TestWalletTransfer::failedTransferKeepsTheForm() {
    QFETCH(int, status);
    // The failure's "exception" text is what the screen must toast.
    m_app->server().answerStatus(QpApiWallet::kToIntegralTransfer.path(), status, {}, {{u"exception"_s, u"积分余额不足"_s}});
    auto* submit = openSubmit(100);
    type(submit->ibTableView(), u"验证码"_s, u"1234"_s);
    type(submit->ibTableView(), u"转送积分"_s, u"50"_s);
    confirm(submit);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    settle(*m_app, 1, QpApiWallet::kToIntegralTransfer.path(), 0);
    // After a failure the form stays on top with the typed 50 still in its row.
    QCOMPARE(m_nav->topViewController(), submit);
    QCOMPARE(QpTableLayout::getCellValueWithTitle(submit->ibTableView(), u"转送积分"_s).toString(), u"50"_s);
    QCOMPARE(QpTestUi::lastToast(), u"积分余额不足"_s);
}

QpWalletTransferSubmitViewController* TestWalletTransfer::submitFifty() {
    auto* submit = openSubmit(100);
    type(submit->ibTableView(), u"验证码"_s, u"1234"_s);
    type(submit->ibTableView(), u"转送积分"_s, u"50"_s);
    confirm(submit);
    // nullptr when no alert appeared to confirm; callers check the result.
    if (!QpTestUi::pressAlertButton(u"确定"_s)) return nullptr;
    return submit;
}

void TestWalletTransfer::unknownOutcome_data() {
    QTest::addColumn<bool>("deadline");   // no answer within the deadline; else the connection cut after the request
    QTest::newRow("no answer in 60 s") << true;
    QTest::newRow("cut after the send") << false;
}

// A transfer that went out and got no answer may have been made: the step says so and leads to the
// points history, the common "could not connect" is not shown over it, and the transfer is not sent again.
void TestWalletTransfer::unknownOutcome() {
    QFETCH(bool, deadline);
    const QString path = QpApiWallet::kToIntegralTransfer.path();
    // holdStatus keeps the answer back past the deadline; failTransport cuts the connection once
    // the request has gone out.
    if (deadline) m_app->server().holdStatus(path, 200);
    else m_app->server().failTransport(path);
    auto* submit = submitFifty();
    QVERIFY(submit);
    // The transfer must have reached the server before its outcome is judged unknown.
    QVERIFY(m_app->waitForRequests(1, path));
    // 60000 ms of test time takes the held request past its 60 s deadline.
    if (deadline) m_app->advance(60000);
    // The alert may come on a later turn of the event loop, so up to 5 s of real time is allowed.
    QVERIFY(QTest::qWaitFor([] { return QpTestUi::topAlert() != nullptr; }, 5000));
    QCOMPARE(QpTestUi::topAlert()->message(), kUnknown);
    QVERIFY(QpTestUi::lastToast() != u"未能连接到服务器"_s);
    QCOMPARE(m_nav->topViewController(), submit);

    // The history screen asks for the record list as it opens, so an empty list is scripted before
    // the button is pressed.
    m_app->server().answerStatus(QpApiWallet::kGetIntegralRecordList.path(), 200, {{u"list"_s, QJsonArray()}});
    QVERIFY(QpTestUi::pressAlertButton(u"查看积分历史"_s));
    QCOMPARE(topName(m_nav), u"QpWalletWelfareListViewController"_s);
    m_nav->popViewController(false);
    QVERIFY(m_app->waitForIdle());
    // Advancing by zero runs whatever is due now after the pop.
    m_app->advance(0);
    QCOMPARE(m_nav->topViewController(), submit);
    type(submit->ibTableView(), u"验证码"_s, u"1234"_s);
    type(submit->ibTableView(), u"转送积分"_s, u"50"_s);
    confirm(submit);
    // The step remembers the unknown outcome: a new confirm shows no alert and toasts the same
    // message at once.
    QVERIFY(!QpTestUi::topAlert());   // nothing to confirm: it is said at once
    QCOMPARE(QpTestUi::lastToast(), kUnknown);
    m_app->advance(100);
    // Still only the one transfer request after 100 ms.
    QCOMPARE(m_app->server().requests(path).size(), 1);
    // Releases the answer held in the deadline row; the cut row holds none.
    m_app->server().releaseHeld();
}

// A refused connection sent nothing: the plain failure, and the same transfer can be sent again.
void TestWalletTransfer::refusedConnectionSendsAgain() {
    const QString path = QpApiWallet::kToIntegralTransfer.path();
    m_app->server().answerStatus(path, 200);
    // closedPort must give a non-zero port; every server address is pointed at it, so the
    // transfer's connection is refused.
    const quint16 port = QpTestApp::closedPort();
    QVERIFY(port);
    QpTestApp::pointServersAt(port);
    auto* submit = submitFifty();
    QVERIFY(submit);
    // A refused connection shows the plain failure toast and no unknown-outcome alert, since
    // nothing was sent.
    QVERIFY(QTest::qWaitFor([] { return QpTestUi::lastToast() == u"未能连接到服务器"_s; }, 5000));
    QVERIFY(!QpTestUi::topAlert());
    // Pointing back at the fake server lets the same filled form send the transfer this time.
    QpTestApp::pointServersAt(m_app->server().port());
    confirm(submit);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    settle(*m_app, 1, path, 0);
    QCOMPARE(topName(m_nav), u"QpWalletTransferCompleteViewController"_s);
}

QTEST_MAIN(TestWalletTransfer)
#include "tst_wallet_transfer.moc"
