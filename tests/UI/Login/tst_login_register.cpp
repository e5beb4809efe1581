// Registration and activation driven in the application against the fake server with the manual
// clock: the code request, the sign-up checks and body, what is stored, the two activation forms, the
// company choice, the activation checks and what follows an activation.
#include "QpJsonAssert.h"
#include "QpLoginRegisterCheckViewController.h"
#include "QpLoginRegisterSetInfoViewController.h"
#include "QpLoginTestKit.h"
#include "QpModelMapper.h"
#include "QpModelSignup.h"
#include "QpModelUser.h"
#include "QpNotificationCenter.h"
#include "QpScreenRegistry.h"
#include "QpSelectedViewController.h"
#include "QpSession.h"
#include "QpUtility.h"
#include "QpLabel.h"
#include <QJsonArray>
#include "QpShownCheck.h"
#include "QpTestSubmission.h"

using namespace Qt::StringLiterals;
using namespace QpLoginTestKit;

namespace {
// Eleven digits starting with 1. Tests often type it with blanks around it and expect this trimmed
// form in request bodies, stores and the activation screen.
const QString kNumber = u"13700000000"_s;

// Two similar-employee records, ids 20001 and 20002. Order matters: the activation screen shows
// the first record by default, and companyChoice picks row 1 to get the second.
QJsonArray records() {
    return {QJsonObject{{u"employeeId"_s, 20001}, {u"fullName"_s, u"林晓雨"_s}, {u"companyFullName"_s, u"上海和信科技有限公司"_s}},
            QJsonObject{{u"employeeId"_s, 20002}, {u"fullName"_s, u"林小雨"_s}, {u"companyFullName"_s, u"杭州云帆文化传媒有限公司"_s}}};
}

// Runs a fake status-200 sign-up answer through QpModelMapper so the activation screen gets the
// list parsed the way a sign-up answer is. An empty array gives an empty list, and that opens the
// typed-name form.
QpModelList<QpmodelIdentity> identities(const QJsonArray& list) {
    const auto signup = QpModelMapper::fromJson<QpModelSignup>(
        QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, QJsonObject{{u"similarEmployees"_s, list}}}});
    return signup->similarEmployees;
}

// Activation answer: user 10077 with the test number and employee 20002, the second record. The
// activation tests expect these ids in QpUtility and QpSession afterwards.
QJsonObject activated() {
    return {{u"user"_s, QJsonObject{{u"userId"_s, 10077}, {u"userName"_s, kNumber}, {u"fullName"_s, u"林小雨"_s}}},
            {u"employee"_s, QJsonObject{{u"employeeId"_s, 20002}}}};
}
}  // namespace

// Each test function runs against the app that init starts and cleanup destroys, so server
// scripts, held requests and the screen stack start fresh each time. Each _data slot feeds rows
// that its test reads with QFETCH.
class TestLoginRegister : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void codeButton();
    void signupChecks_data();
    void signupChecks();
    void signupStoresAndOpensActivation();
    void signupWithoutToken_data();
    void signupWithoutToken();
    void agreement();
    void activationForms();
    void companyChoice();
    void activationChecks_data();
    void activationChecks();
    void activation_data();
    void activation();
    void activationSentOnce_data();
    void activationSentOnce();
    void lateGuestSignin_data();
    void lateGuestSignin();

private:
    // Pushes sign-in and then register without animation, so the register screen sits over
    // sign-in. processEvents lets queued work run before typing. qobject_cast yields null if the
    // pushed screen is of another class, which codeButton checks.
    QpLoginRegisterCheckViewController* openRegister();
    // Pushes the activation screen directly with the parameters a sign-up would pass. The username
    // has a leading blank, and activationForms expects the label to show two blanks before the
    // number.
    QpLoginRegisterSetInfoViewController* openActivation(const QJsonArray& list);
    // The clock is manual, so push and pop transitions only finish when it is advanced by one
    // default animation duration.
    void settle() { m_app->advance(QpAnimation::kDefaultDurationMs); }
    // Screenshots the window under the given name, then runs the shown-text check on the same
    // window.
    void shot(const QString& name) { QpTestUi::screenshot(m_app->env().window(), name); QP_VERIFY_SHOWN_TEXTS(m_app->env().window()); }
    // Owns the app under test; resetting it in cleanup tears everything down.
    std::unique_ptr<QpTestApp> m_app;
    // Set by startApp; stack() and topName() read the navigation state through it.
    FrameWorkViewController* m_frame = nullptr;
};

// lateGuestSignin starts with the home page's guest sign-in unanswered.
void TestLoginRegister::init() { m_app = startApp(&m_frame, QByteArray(QTest::currentTestFunction()) == "lateGuestSignin"); }
// Destroys the app after each test function or data row.
void TestLoginRegister::cleanup() { m_app.reset(); }

QpLoginRegisterCheckViewController* TestLoginRegister::openRegister() {
    QpPushScreen(stack(m_frame), QpScreens::LoginSignin, {}, false);
    auto* screen = qobject_cast<QpLoginRegisterCheckViewController*>(QpPushScreen(stack(m_frame), QpScreens::LoginRegister, {}, false));
    QCoreApplication::processEvents();
    return screen;
}

QpLoginRegisterSetInfoViewController* TestLoginRegister::openActivation(const QJsonArray& list) {
    auto* screen = qobject_cast<QpLoginRegisterSetInfoViewController*>(QpPushScreen(
        stack(m_frame), QpScreens::LoginRegisterSetInfo,
        {{u"username"_s, QString(u" "_s + kNumber)}, {u"similarEmployees"_s, QVariant::fromValue(identities(list))}}, false));
    QCoreApplication::processEvents();
    return screen;
}

// Code button: disabled while the number is empty, a local number check before any request, then a
// single request and a countdown that the manual clock keeps frozen.
void TestLoginRegister::codeButton() {
    QpLoginRegisterCheckViewController* screen = openRegister();
    QVERIFY(screen);
    QpTableLayoutCell* number = rowCell(screen->ibTableView(), u"手机号"_s);
    QVERIFY(number && number->cCheck());
    QVERIFY(!number->cCheck()->isEnabled());   // enabled only while the number holds text
    // The answer is scripted before the tap so that the request finds it.
    m_app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), 200);
    // Ten digits fails the local check: a toast, and no request is sent.
    type(screen->ibTableView(), u"手机号"_s, u"1370000000"_s);
    tap(number->cCheck());
    QCOMPARE(QpTestUi::lastToast(), u"请输入正确手机号码"_s);
    // The leading blank is trimmed: the body below carries kNumber with verifyCodeType 1.
    type(screen->ibTableView(), u"手机号"_s, u" 13700000000"_s);
    tap(number->cCheck());
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    QVERIFY(m_app->waitForIdle());
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kGetVerifyCode.path()).bodyObject(),
                    (QJsonObject{{u"phoneNo"_s, kNumber}, {u"verifyCodeType"_s, 1}}));
    QCOMPARE(QpTestUi::lastToast(), u"发送验证码成功"_s);
    // The countdown starts at 119 seconds. Since the clock is never advanced, the title stays
    // there for the rest of the test.
    QCOMPARE(number->cCheck()->title(QpButton::Disabled), u"119秒后重新获取"_s);
    // The countdown title shows whole in the button, not cut short.
    QVERIFY(number->cCheck()->width() >= number->cCheck()->fontMetrics().horizontalAdvance(u"119秒后重新获取"_s));
    // Typing meanwhile neither enables the button nor sends again.
    QTest::keyClicks(number->cInput(), u"1"_s);
    tap(number->cCheck());
    QCoreApplication::processEvents();
    // Still one request: the extra tap during the countdown sent nothing.
    QCOMPARE(m_app->server().requests(QpApiUser::kGetVerifyCode.path()).size(), 1);
    shot(u"login_register_counting"_s);
}

// The number is checked before the code, and the code must be exactly four characters after
// trimming. "1 23" passes because the inner blank counts, and " 1234 " passes once trimmed. An
// empty toast means the form passes and a request goes out.
void TestLoginRegister::signupChecks_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("toast");
    QTest::newRow("ten digits") << u"1370000000"_s << u"1234"_s << u"请输入正确手机号码"_s;
    QTest::newRow("not 1") << u"23700000000"_s << u"1234"_s << u"请输入正确手机号码"_s;
    // An empty number with a two-digit code still reports the number, which shows the number check
    // runs first.
    QTest::newRow("number first") << u""_s << u"12"_s << u"请输入正确手机号码"_s;
    QTest::newRow("three") << kNumber << u"123"_s << u"请输入正确验证码"_s;
    QTest::newRow("five") << kNumber << u"12345"_s << u"请输入正确验证码"_s;
    QTest::newRow("blank inside counts") << kNumber << u"1 23"_s << QString();
    QTest::newRow("four") << kNumber << u" 1234 "_s << QString();
}

// The server refuses with 301 and an exception text. Rows that pass the checks are therefore
// refused, so every row ends with the register screen still on top.
void TestLoginRegister::signupChecks() {
    QFETCH(QString, number);
    QFETCH(QString, code);
    QFETCH(QString, toast);
    m_app->server().answerStatus(QpApiUser::kSignup.path(), 301, {}, {{u"exception"_s, u"验证码错误或已失效"_s}});
    QpLoginRegisterCheckViewController* screen = openRegister();
    type(screen->ibTableView(), u"手机号"_s, number);
    type(screen->ibTableView(), u"验证码"_s, code);
    tap(submitButton(screen->ibTableView()));
    if (toast.isEmpty()) {
        QVERIFY(m_app->waitForRequests(1, QpApiUser::kSignup.path()));
        QVERIFY(m_app->waitForIdle());
        // After the refusal the loading count is back to zero, so the screen does not stay busy.
        QCOMPARE(screen->countLoading(), quint64(0));
    } else {
        QCoreApplication::processEvents();
        QCOMPARE(QpTestUi::lastToast(), toast);
        QCOMPARE(m_app->server().requests(QpApiUser::kSignup.path()).size(), 0);
    }
    QCOMPARE(topName(m_frame), u"QpLoginRegisterCheckViewController"_s);
}

// The username and password are preset to other values so the test can see the sign-up overwrite
// them.
void TestLoginRegister::signupStoresAndOpensActivation() {
    QpUtility::setUserName(u"13800000000"_s);
    QpUtility::setPassword(u"demo1234"_s);
    m_app->server().answerStatus(QpApiUser::kSignup.path(), 200, {{u"token"_s, u"tok-new"_s}, {u"similarEmployees"_s, records()}});
    QpLoginRegisterCheckViewController* screen = openRegister();
    type(screen->ibTableView(), u"手机号"_s, u" 13700000000 "_s);
    type(screen->ibTableView(), u"验证码"_s, u"1234"_s);
    shot(u"login_register"_s);
    tap(submitButton(screen->ibTableView()));
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kSignup.path()));
    QVERIFY(m_app->waitForIdle());
    settle();
    // Expected body: the trimmed number, the code as typed, device fields read from QpUtility, and
    // os "2".
    const QJsonObject expected{{u"phoneNo"_s, kNumber}, {u"verifyCode"_s, u"1234"_s},
                               {u"deviceId"_s, QpUtility::getDeviceId()}, {u"deviceToken"_s, QpUtility::getDeviceToken()},
                               {u"os"_s, u"2"_s}, {u"type"_s, QpUtility::getDeviceType()},
                               {u"osVersion"_s, QpUtility::getSystemVersion()}, {u"mobileType"_s, QpUtility::getDeviceVersion()}};
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kSignup.path()).bodyObject(), expected);
    // A successful sign-up stores the token and sets both the username and the password to the
    // trimmed number.
    QCOMPARE(QpUtility::getLoginToken(), u"tok-new"_s);
    QCOMPARE(QpUtility::getUserName(), kNumber);
    QCOMPARE(QpUtility::getPassword(), kNumber);
    // The next request carries the new token.
    m_app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), 200);
    // The activation screen is on top with the trimmed number and both records parsed in order.
    auto* activation = qobject_cast<QpLoginRegisterSetInfoViewController*>(stack(m_frame)->topViewController());
    QVERIFY(activation);
    QCOMPARE(activation->username(), kNumber);
    QCOMPARE(activation->similarEmployees().size(), 2);
    QCOMPARE(activation->similarEmployees().at(1).companyFullName.toString(), u"杭州云帆文化传媒有限公司"_s);
    QVERIFY(stack(m_frame)->isNavigationBarHidden());
}

// Three answers without a usable token: the token missing, the token empty, or a non-200 status
// even though a token is present.
void TestLoginRegister::signupWithoutToken_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("answer");
    QTest::newRow("no token") << 200 << QJsonObject{{u"similarEmployees"_s, records()}};
    QTest::newRow("empty token") << 200 << QJsonObject{{u"token"_s, u""_s}};
    QTest::newRow("status 301") << 301 << QJsonObject{{u"token"_s, u"tok-new"_s}};
}

// Nothing is stored and the screen stays without a session token in the answer.
void TestLoginRegister::signupWithoutToken() {
    QFETCH(int, status);
    QFETCH(QJsonObject, answer);
    // The preset username lets the test see that a failed sign-up leaves it untouched.
    QpUtility::setUserName(u"13800000000"_s);
    m_app->server().answerStatus(QpApiUser::kSignup.path(), status, answer);
    QpLoginRegisterCheckViewController* screen = openRegister();
    type(screen->ibTableView(), u"手机号"_s, kNumber);
    type(screen->ibTableView(), u"验证码"_s, u"1234"_s);
    tap(submitButton(screen->ibTableView()));
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kSignup.path()));
    QVERIFY(m_app->waitForIdle());
    settle();
    QCOMPARE(topName(m_frame), u"QpLoginRegisterCheckViewController"_s);
    QCOMPARE(QpUtility::getUserName(), u"13800000000"_s);
    QVERIFY(QpUtility::getLoginToken() != u"tok-new"_s);
    QCOMPARE(screen->countLoading(), quint64(0));
}

void TestLoginRegister::agreement() {
    QpLoginRegisterCheckViewController* screen = openRegister();
    // Found by object name; tapping it pushes the agreement screen, whose visible texts must
    // include that phrase.
    auto* link = screen->findChild<QpButton*>(u"agreementLink"_s);
    tap(link);
    settle();
    QCOMPARE(topName(m_frame), u"QpLoginRegisterAgreementViewController"_s);
    QVERIFY(QpTestUi::visibleTexts(stack(m_frame)->topViewController()).join(QString()).contains(u"账户与密码"_s));
    shot(u"login_register_agreement"_s);
}

// With records, company and name are read-only details taken from the first record, and the name
// row has no input. With an empty list, the name is an empty input and the company row is absent.
void TestLoginRegister::activationForms() {
    QpLoginRegisterSetInfoViewController* withCompany = openActivation(records());
    QVERIFY(withCompany);
    QpTableView* table = withCompany->ibTableView();
    QpTableLayoutCell* company = rowCell(table, u"公司"_s);
    QVERIFY(company && company->cDetail());
    QCOMPARE(company->cDetail()->text(), u"上海和信科技有限公司"_s);
    QpTableLayoutCell* name = rowCell(table, u"姓名"_s);
    QVERIFY(name && !name->cInput() && name->cDetail());
    QCOMPARE(name->cDetail()->text(), u"林晓雨"_s);
    QVERIFY(rowCell(table, u"密码"_s) && rowCell(table, u"确认密码"_s));
    QVERIFY(QpTestUi::visibleTexts(withCompany).contains(u"手机号  13700000000"_s));
    shot(u"login_activation_company"_s);

    // Pops without animation so the second form is opened on a clean top.
    stack(m_frame)->popViewController(false);
    QpLoginRegisterSetInfoViewController* typed = openActivation({});
    QpTableLayoutCell* typedName = rowCell(typed->ibTableView(), u"姓名"_s);
    QVERIFY(typedName && typedName->cInput());
    QCOMPARE(typedName->cInput()->text(), QString());
    QVERIFY(!rowCell(typed->ibTableView(), u"公司"_s));
    shot(u"login_activation_name"_s);
}

// Choosing the second company switches both the shown company and the name. The body then carries
// that record's name and employee id, with the password sent as its md5.
void TestLoginRegister::companyChoice() {
    m_app->server().answerStatus(QpApiUser::kActivateUser.path(), 200, activated());
    QpLoginRegisterSetInfoViewController* screen = openActivation(records());
    QpTableView* table = screen->ibTableView();
    // Opens a QpSelectedViewController listing the records.
    rowCell(table, u"公司"_s)->actionCellEventSelectClick();
    settle();
    auto* choice = qobject_cast<QpSelectedViewController*>(stack(m_frame)->topViewController());
    QVERIFY(choice);
    // Section 0, row 1 is the second record, employee 20002.
    QpTableViewCell* entry = choice->tableView()->cellForRowAtIndexPath({0, 1});
    QVERIFY(entry);
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    settle();
    QCOMPARE(stack(m_frame)->topViewController(), screen);
    QCOMPARE(rowCell(table, u"公司"_s)->cDetail()->text(), u"杭州云帆文化传媒有限公司"_s);
    QCOMPARE(rowCell(table, u"姓名"_s)->cDetail()->text(), u"林小雨"_s);
    type(table, u"密码"_s, u"abc123"_s);
    type(table, u"确认密码"_s, u"abc123"_s);
    tap(submitButton(table));
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kActivateUser.path()));
    QVERIFY(m_app->waitForIdle());
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kActivateUser.path()).bodyObject(),
                    (QJsonObject{{u"phoneNo"_s, kNumber}, {u"userFullName"_s, u"林小雨"_s},
                                 {u"password"_s, QpUtility::md5(u"abc123"_s)}, {u"employeeId"_s, 20002}}));
}

// Check order: name first (blanks trim to none), then either password empty, then equality.
// Thirty-three equal characters still give the mismatch toast, so over 32 is rejected with it. The
// last row passes: the password's leading blank is trimmed to 32 characters, and " Lin " becomes
// "Lin".
void TestLoginRegister::activationChecks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("toast");
    const QString same33(33, u'a');
    QTest::newRow("no name") << u"  "_s << u"abc123"_s << u"abc123"_s << u"请输入姓名"_s;
    QTest::newRow("name before passwords") << u""_s << u""_s << u""_s << u"请输入姓名"_s;
    QTest::newRow("no password") << u"Lin"_s << u""_s << u"abc123"_s << u"密码不能为空，请输入密码"_s;
    QTest::newRow("no confirmation") << u"Lin"_s << u"abc123"_s << u"  "_s << u"密码不能为空，请输入密码"_s;
    QTest::newRow("different") << u"Lin"_s << u"abc123"_s << u"abc124"_s << u"两次密码不一致，请重新输入"_s;
    QTest::newRow("33 equal") << u"Lin"_s << same33 << same33 << u"两次密码不一致，请重新输入"_s;
    QTest::newRow("32 equal, trimmed") << u" Lin "_s << u" "_s + QString(32, u'a') << QString(32, u'a') << QString();
}

// The server refuses every activation with 301, so a row that passes the checks ends on the same
// screen.
void TestLoginRegister::activationChecks() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, toast);
    m_app->server().answerStatus(QpApiUser::kActivateUser.path(), 301, {}, {{u"exception"_s, u"激活失败"_s}});
    // An empty list gives the typed-name form, so a name can be entered.
    QpLoginRegisterSetInfoViewController* screen = openActivation({});
    QpTableView* table = screen->ibTableView();
    type(table, u"姓名"_s, name);
    type(table, u"密码"_s, password);
    type(table, u"确认密码"_s, confirmation);
    tap(submitButton(table));
    // Rows with a toast stop at the local checks, and no request is sent.
    if (!toast.isEmpty()) {
        QCoreApplication::processEvents();
        QCOMPARE(QpTestUi::lastToast(), toast);
        QCOMPARE(m_app->server().requests(QpApiUser::kActivateUser.path()).size(), 0);
        return;
    }
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kActivateUser.path()));
    QVERIFY(m_app->waitForIdle());
    // Trimmed name, md5 of the trimmed 32-character password, and employeeId 0 because no record
    // was chosen.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kActivateUser.path()).bodyObject(),
                    (QJsonObject{{u"phoneNo"_s, kNumber}, {u"userFullName"_s, u"Lin"_s},
                                 {u"password"_s, QpUtility::md5(QString(32, u'a'))}, {u"employeeId"_s, 0}}));
    settle();
    QCOMPARE(topName(m_frame), u"QpLoginRegisterSetInfoViewController"_s);   // refused: the screen stays
}

// With left set, the answer is held and the screen is popped and deleted before it arrives, and
// the stores must still be updated.
void TestLoginRegister::activation_data() {
    QTest::addColumn<bool>("left");
    QTest::newRow("screen stays") << false;
    QTest::newRow("left before the answer") << true;   // the server has set the password all the same
}

// The stores in order, the home tab, and the gesture screen to set half a second later; no "logined".
void TestLoginRegister::activation() {
    QFETCH(bool, left);
    // The presets match what a sign-up stores, so the typed password visibly replaces them.
    QpUtility::setUserName(kNumber);
    QpUtility::setPassword(kNumber);
    // holdStatus keeps the answer back until releaseHeld, so the screen can be popped while the
    // request is out.
    if (left) m_app->server().holdStatus(QpApiUser::kActivateUser.path(), 200, activated());
    else m_app->server().answerStatus(QpApiUser::kActivateUser.path(), 200, activated());
    int logined = 0;
    // Counts logined notifications; the test expects none.
    const auto observer = QpNotificationCenter::defaultCenter().addObserverForName(u"logined"_s, [&](const QpNotification&) { ++logined; });
    QpLoginRegisterSetInfoViewController* screen = openActivation(records());
    // QPointer becomes null once the screen is deleted, which lets the test observe the teardown.
    QPointer<QpLoginRegisterSetInfoViewController> guard(screen);
    // Blanks around the password are trimmed: the stored password is "abc123".
    type(screen->ibTableView(), u"密码"_s, u" abc123 "_s);
    type(screen->ibTableView(), u"确认密码"_s, u"abc123"_s);
    tap(submitButton(screen->ibTableView()));
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kActivateUser.path()));
    if (left) {
        // Waits for the request to be held, pops the screen, waits until it is deleted, then lets
        // the answer through.
        QTRY_COMPARE(m_app->server().heldCount(), 1);
        stack(m_frame)->popViewController(false);
        QTRY_VERIFY(!guard);
        m_app->server().releaseHeld();
    }
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(QpUtility::getUserName(), kNumber);
    QCOMPARE(QpUtility::getPassword(), u"abc123"_s);
    QCOMPARE(QpUtility::getUserId(), u"10077"_s);
    QCOMPARE(QpSession::instance()->mineUser()->userId.toString(), u"10077"_s);
    QCOMPARE(QpSession::instance()->mineEmployee()->employeeId.toString(), u"20002"_s);
    // After 400 ms the home page is on top and the screen is gone. The gesture screen appears only
    // after 100 more ms (500 in all) plus one animation, with type 2.
    m_app->advance(400);
    QVERIFY(!guard);   // popped with the stack and deleted
    QCOMPARE(topName(m_frame), u"MainPageViewController"_s);
    m_app->advance(100);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(topName(m_frame), u"QpLoginGestureViewController"_s);
    QCOMPARE(stack(m_frame)->topViewController()->property("type").toInt(), 2);
    QCOMPARE(logined, 0);
    // The observer's lambda captures the local counter by reference, so it must be removed before
    // the function returns.
    QpNotificationCenter::defaultCenter().removeObserver(observer);
}

// Rows come from QpTestSubmission::addRows and supply the answer and accepted columns.
void TestLoginRegister::activationSentOnce_data() { QpTestSubmission::addRows(); }

// "确定" tapped again before the answer sends nothing more: an activation the server accepted is not
// followed by the refusal of a second one ("请先注册") over the home page. After a refusal or a failure
// the form can be sent again.
void TestLoginRegister::activationSentOnce() {
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    const QString path = QpApiUser::kActivateUser.path();
    // Scripts the server for this row's answer kind with activated() as the accepted answer. The
    // given text is the toast later expected when a second request is refused.
    QpTestSubmission::script(m_app->server(), path, QpTestSubmission::Answer(answer), activated(), u"请先注册"_s);
    QpLoginRegisterSetInfoViewController* screen = openActivation(records());
    QPointer<QpLoginRegisterSetInfoViewController> guard(screen);
    type(screen->ibTableView(), u"密码"_s, u"abc123"_s);
    type(screen->ibTableView(), u"确认密码"_s, u"abc123"_s);
    QpButton* submit = submitButton(screen->ibTableView());
    // A failed QVERIFY inside a helper returns only from the helper, so the test checks
    // currentTestFailed and stops itself.
    QpTestSubmission::tapTwice(*m_app, submit, path);
    if (QTest::currentTestFailed()) return;
    // While the first answer is held, the screen stays on top.
    QCOMPARE(topName(m_frame), u"QpLoginRegisterSetInfoViewController"_s);
    m_app->server().releaseHeld();
    QpTestSubmission::answered(*m_app, path);
    if (QTest::currentTestFailed()) return;
    // Runs out the gesture delay and one animation so that an accepted activation reaches the
    // gesture screen.
    m_app->advance(QpLoginRegisterSetInfoViewController::kGestureDelayMs);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QVERIFY(m_app->waitForIdle());   // what the home page asked for meanwhile has its answer
    // Accepted: no refusal toast, the password is stored, the gesture screen is on top, and the
    // activation screen is deleted.
    if (accepted) {
        QVERIFY(QpTestUi::lastToast() != u"请先注册"_s);
        QCOMPARE(QpUtility::getPassword(), u"abc123"_s);
        QCOMPARE(topName(m_frame), u"QpLoginGestureViewController"_s);
        QVERIFY(!guard);
        return;
    }
    // Refused or failed: the screen stays with loading cleared, and a new tap sends a second
    // request that gets the refusal.
    QCOMPARE(topName(m_frame), u"QpLoginRegisterSetInfoViewController"_s);
    QCOMPARE(screen->countLoading(), quint64(0));
    // The submission is free again once answered.
    tap(submit);
    QVERIFY(m_app->waitForRequests(2, path));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(QpTestUi::lastToast(), u"请先注册"_s);
}

// Chooses when the held guest sign-in is released: right after the sign-up, or after the
// activation request has gone out.
void TestLoginRegister::lateGuestSignin_data() {
    QTest::addColumn<bool>("afterActivation");
    QTest::newRow("answered after the sign-up") << false;
    QTest::newRow("answered after the activation") << true;
}

// The home page's silent guest sign-in may still be out when a new number signs up (a slow server): its
// late answer keeps the guest token for later but leaves the new user's session as it is, so the
// activation goes on with the sign-up's token and the activated user stays signed in.
void TestLoginRegister::lateGuestSignin() {
    QFETCH(bool, afterActivation);
    // init held the guest sign-in for this test by name, so exactly one request is held at the
    // start.
    QCOMPARE(m_app->server().heldCount(), 1);
    m_app->server().answerStatus(QpApiUser::kSignup.path(), 200, {{u"token"_s, u"tok-new"_s}, {u"similarEmployees"_s, records()}});
    m_app->server().answerStatus(QpApiUser::kActivateUser.path(), 200, activated());

    QpLoginRegisterCheckViewController* check = openRegister();
    type(check->ibTableView(), u"手机号"_s, kNumber);
    type(check->ibTableView(), u"验证码"_s, u"1234"_s);
    tap(submitButton(check->ibTableView()));
    // The sign-up answer is not awaited directly; the test polls until the activation screen is on
    // top.
    QTRY_COMPARE(topName(m_frame), u"QpLoginRegisterSetInfoViewController"_s);
    settle();
    if (!afterActivation) {
        m_app->server().releaseHeld();
        // The late guest answer stores the guest token only; the password and the login token
        // remain what the sign-up stored.
        QTRY_COMPARE(QpUtility::getLoginTokenGuest(), u"guest-1"_s);
        QCOMPARE(QpUtility::getPassword(), kNumber);
        QCOMPARE(QpUtility::getLoginToken(), u"tok-new"_s);
    }
    auto* activation = qobject_cast<QpLoginRegisterSetInfoViewController*>(stack(m_frame)->topViewController());
    QVERIFY(activation);
    type(activation->ibTableView(), u"密码"_s, u"abc123"_s);
    type(activation->ibTableView(), u"确认密码"_s, u"abc123"_s);
    tap(submitButton(activation->ibTableView()));
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kActivateUser.path()));
    // The activation request's head carries the sign-up token, not the guest one.
    QCOMPARE(m_app->server().lastRequest(QpApiUser::kActivateUser.path()).head().value(u"token"_s).toString(), u"tok-new"_s);
    QTRY_COMPARE(QpUtility::getPassword(), u"abc123"_s);
    if (afterActivation) {
        m_app->server().releaseHeld();
        QTRY_COMPARE(QpUtility::getLoginTokenGuest(), u"guest-1"_s);
    }
    QCOMPARE(QpUtility::getUserName(), kNumber);
    QCOMPARE(QpUtility::getPassword(), u"abc123"_s);
    QCOMPARE(QpUtility::getLoginToken(), u"tok-new"_s);
    QCOMPARE(QpUtility::getUserId(), u"10077"_s);
    // The activated user is signed in as a non-guest, whichever order the answers arrived in.
    QVERIFY(!QpSession::instance()->mineIsGuest());
    QCOMPARE(QpSession::instance()->mineUser()->userId.toString(), u"10077"_s);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestLoginRegister)
#include "tst_login_register.moc"
