// The password reset driven in the application against the fake server with the manual clock: the
// prefilled number and its check, the code request that opens step 2, step 2's countdown, its checks,
// the reset body and the way back to the sign-in screen.
#include "QpJsonAssert.h"
#include "QpLoginForgetCheckViewController.h"
#include "QpLoginForgetResetViewController.h"
#include "QpLoginSiginViewController.h"
#include "QpLoginTestKit.h"
#include "QpUtility.h"
#include "QpShownCheck.h"
#include "QpTestSubmission.h"

using namespace Qt::StringLiterals;
using namespace QpLoginTestKit;

namespace {
// The number step 2 is opened with, and the one the request bodies below are expected to carry.
const QString kNumber = u"13800000000"_s;
}

// Each test gets a fresh application from startApp in init, with the guest sign-in answered and
// requests cleared, and loses it in cleanup. Server answers scripted in one test or row therefore
// never reach the next.
class TestLoginForget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void prefill();
    void stepOne_data();
    void stepOne();
    void countDownOnce();
    void resend();
    void resetChecks_data();
    void resetChecks();
    void reset();
    void resetSentOnce_data();
    void resetSentOnce();

private:
    QpLoginSiginViewController* openSignin();
    QpLoginForgetResetViewController* openReset();
    // Advances the manual clock by one default animation length, so a push or pop has finished
    // before the next check.
    void settle() { m_app->advance(QpAnimation::kDefaultDurationMs); }
    // Takes a screenshot and then checks the texts shown in the window.
    void shot(const QString& name) { QpTestUi::screenshot(m_app->env().window(), name); QP_VERIFY_SHOWN_TEXTS(m_app->env().window()); }
    std::unique_ptr<QpTestApp> m_app;
    FrameWorkViewController* m_frame = nullptr;
};

void TestLoginForget::init() { m_app = startApp(&m_frame); }
void TestLoginForget::cleanup() { m_app.reset(); }

QpLoginSiginViewController* TestLoginForget::openSignin() {
    // processEvents lets work queued by the push run before the screen is handed back.
    auto* signin = qobject_cast<QpLoginSiginViewController*>(QpPushScreen(stack(m_frame), QpScreens::LoginSignin, {}, false));
    QCoreApplication::processEvents();
    return signin;
}

// Builds the stack a successful step 1 would leave: sign-in at index 1 over the home page, then
// step 1, then step 2 given kNumber as resetPhone.
QpLoginForgetResetViewController* TestLoginForget::openReset() {
    openSignin();
    QpPushScreen(stack(m_frame), QpScreens::LoginForget, {}, false);
    auto* reset = qobject_cast<QpLoginForgetResetViewController*>(
        QpPushScreen(stack(m_frame), QpScreens::LoginForgetReset, {{u"resetPhone"_s, kNumber}}, false));
    QCoreApplication::processEvents();
    return reset;
}

void TestLoginForget::prefill() {
    // The stored name has spaces around it; step 1 shows it trimmed in its number row.
    QpUtility::setUserName(u" 13800000001 "_s);
    openSignin()->ibButtonForget()->click();
    settle();
    auto* step1 = qobject_cast<QpLoginForgetCheckViewController*>(stack(m_frame)->topViewController());
    QVERIFY(step1);
    QCOMPARE(rowCell(step1->ibTableView(), u"手机号"_s)->cInput()->text(), u"13800000001"_s);
    QCOMPARE(submitButton(step1->ibTableView())->title(), u"获取验证码"_s);
    shot(u"login_forget_check"_s);
}

void TestLoginForget::stepOne_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("opened");
    // Ten digits or a letter fail the local check, giving a toast and no request. Spaces around a
    // valid number are trimmed before sending. Status 301 is a refusal, which leaves step 1 on
    // top.
    QTest::newRow("ten digits") << u"1380000000"_s << 200 << u"请输入正确手机号码"_s << false;
    QTest::newRow("letters") << u"1380000000a"_s << 200 << u"请输入正确手机号码"_s << false;
    QTest::newRow("sent") << u" 13800000000 "_s << 200 << QString() << true;
    QTest::newRow("refused") << kNumber << 301 << QString() << false;
}

void TestLoginForget::stepOne() {
    QFETCH(QString, typed);
    QFETCH(int, status);
    QFETCH(QString, toast);
    QFETCH(bool, opened);
    // Cleared so the number row starts empty, as checked below.
    QpUtility::setUserName(QString());
    // The exception text travels with every row's answer; only the 301 row has a refusal status.
    m_app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), status, {}, {{u"exception"_s, u"该手机号未注册"_s}});
    openSignin();
    auto* step1 = qobject_cast<QpLoginForgetCheckViewController*>(QpPushScreen(stack(m_frame), QpScreens::LoginForget, {}, false));
    QCoreApplication::processEvents();
    QCOMPARE(rowCell(step1->ibTableView(), u"手机号"_s)->cInput()->text(), QString());
    type(step1->ibTableView(), u"手机号"_s, typed);
    QpButton* button = submitButton(step1->ibTableView());
    tap(button);
    // A toast row ends here, because the check failed before any request.
    if (!toast.isEmpty()) {
        QCoreApplication::processEvents();
        QCOMPARE(QpTestUi::lastToast(), toast);
        QCOMPARE(m_app->server().requests(QpApiUser::kGetVerifyCode.path()).size(), 0);
        return;
    }
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    QVERIFY(m_app->waitForIdle());
    settle();
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kGetVerifyCode.path()).bodyObject(),
                    (QJsonObject{{u"phoneNo"_s, kNumber}, {u"verifyCodeType"_s, 2}}));
    // Step 1 neither shows the success toast nor starts a countdown; its button keeps its title
    // and stays enabled.
    QVERIFY(QpTestUi::lastToast() != u"发送验证码成功"_s);
    QCOMPARE(button->title(), u"获取验证码"_s);   // no countdown on step 1
    QVERIFY(button->isEnabled());
    if (!opened) {
        QCOMPARE(topName(m_frame), u"QpLoginForgetCheckViewController"_s);
        return;
    }
    auto* step2 = qobject_cast<QpLoginForgetResetViewController*>(stack(m_frame)->topViewController());
    QVERIFY(step2);
    QCOMPARE(step2->resetPhone(), kNumber);
}

// The code was just sent: step 2 opens counting down, once, however often its rows are laid out.
void TestLoginForget::countDownOnce() {
    QpLoginForgetResetViewController* screen = openReset();
    QVERIFY(screen && screen->iInit());
    QpButton* code = rowCell(screen->ibTableView(), u"验证码"_s)->cCheck();
    // The countdown is already running when step 2 opens: 119 seconds left, button disabled.
    QCOMPARE(code->title(QpButton::Disabled), u"119秒后重新获取"_s);
    QVERIFY(!code->isEnabled());
    shot(u"login_forget_reset"_s);
    m_app->advance(10'000);
    // After 10 seconds a reload rebuilds the rows and the title reads 109, so laying out again
    // neither restarts the countdown nor sends a request.
    screen->ibTableView()->reloadData();
    QCoreApplication::processEvents();
    code = rowCell(screen->ibTableView(), u"验证码"_s)->cCheck();
    QCOMPARE(code->title(QpButton::Disabled), u"109秒后重新获取"_s);
    QCOMPARE(m_app->server().requests(QpApiUser::kGetVerifyCode.path()).size(), 0);
    // The remaining 109 seconds end it: the button is enabled and shows the request title again.
    m_app->advance(109'000);
    QVERIFY(code->isEnabled());
    QCOMPARE(code->title(), u"获取验证码"_s);
}

// After the countdown the button resends for the number of step 1, without a check.
void TestLoginForget::resend() {
    m_app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), 200);
    QpLoginForgetResetViewController* screen = openReset();
    QpButton* code = rowCell(screen->ibTableView(), u"验证码"_s)->cCheck();
    // A tap during the countdown sends nothing.
    tap(code);
    QCoreApplication::processEvents();
    QCOMPARE(m_app->server().requests(QpApiUser::kGetVerifyCode.path()).size(), 0);
    // 119 seconds end the countdown, so the next tap sends.
    m_app->advance(119'000);
    tap(code);
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    QVERIFY(m_app->waitForIdle());
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kGetVerifyCode.path()).bodyObject(),
                    (QJsonObject{{u"phoneNo"_s, kNumber}, {u"verifyCodeType"_s, 2}}));
    // A successful send restarts the countdown at 119 and shows the success toast.
    QCOMPARE(code->title(QpButton::Disabled), u"119秒后重新获取"_s);
    QCOMPARE(QpTestUi::lastToast(), u"发送验证码成功"_s);
}

void TestLoginForget::resetChecks_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("toast");
    const QString same33(33, u'b');
    // The code is checked first: three and five digits fail it even where the passwords are also
    // wrong. With four digits, the password check refuses a mismatch, an empty pair and a
    // 33-character pair that matches.
    QTest::newRow("three") << u"123"_s << u"newpass1"_s << u"newpass1"_s << u"请输入正确验证码"_s;
    QTest::newRow("code first") << u"12345"_s << u""_s << u"x"_s << u"请输入正确验证码"_s;
    QTest::newRow("different") << u"1234"_s << u"newpass1"_s << u"newpass2"_s << u"请输入正确密码"_s;
    QTest::newRow("empty") << u"1234"_s << u""_s << u""_s << u"请输入正确密码"_s;
    QTest::newRow("33") << u"1234"_s << same33 << same33 << u"请输入正确密码"_s;
}

void TestLoginForget::resetChecks() {
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, toast);
    QpLoginForgetResetViewController* screen = openReset();
    type(screen->ibTableView(), u"验证码"_s, code);
    type(screen->ibTableView(), u"密码"_s, password);
    type(screen->ibTableView(), u"确认密码"_s, confirmation);
    tap(submitButton(screen->ibTableView()));
    QCoreApplication::processEvents();
    QCOMPARE(QpTestUi::lastToast(), toast);
    // No row sends a reset request.
    QCOMPARE(m_app->server().requests(QpApiUser::kResetPassword.path()).size(), 0);
}

// A reset returns to the sign-in screen as it was; the stored password is not the new one.
void TestLoginForget::reset() {
    QpUtility::setUserName(kNumber);
    QpUtility::setPassword(u"demo1234"_s);
    m_app->server().answerStatus(QpApiUser::kResetPassword.path(), 200);
    QpLoginForgetResetViewController* screen = openReset();
    // Index 1 is the sign-in screen openReset pushed over the home page.
    auto* signin = qobject_cast<QpLoginSiginViewController*>(stack(m_frame)->viewControllers().at(1));
    QVERIFY(signin);
    // Typed before the reset, to show the sign-in form keeps it.
    signin->ibInputPassword()->setText(u"typed-before"_s);
    type(screen->ibTableView(), u"验证码"_s, u"1234"_s);
    // Spaces around the new password are trimmed: the body carries the md5 of the bare text.
    type(screen->ibTableView(), u"密码"_s, u" newpass1 "_s);
    type(screen->ibTableView(), u"确认密码"_s, u"newpass1"_s);
    tap(submitButton(screen->ibTableView()));
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kResetPassword.path()));
    QVERIFY(m_app->waitForIdle());
    settle();
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kResetPassword.path()).bodyObject(),
                    (QJsonObject{{u"userName"_s, kNumber}, {u"verifyCode"_s, u"1234"_s},
                                 {u"newPassword"_s, QpUtility::md5(u"newpass1"_s)}}));
    QCOMPARE(QpTestUi::lastToast(), u"修改成功"_s);
    QCOMPARE(stack(m_frame)->topViewController(), signin);
    QCOMPARE(signin->ibInputUserName()->text(), kNumber);
    QCOMPARE(signin->ibInputPassword()->text(), u"typed-before"_s);
    // The stored password stays the old one.
    QCOMPARE(QpUtility::getPassword(), u"demo1234"_s);
}

// Rows come from QpTestSubmission::addRows, which supplies the answer and accepted columns read
// below.
void TestLoginForget::resetSentOnce_data() { QpTestSubmission::addRows(); }

// "确定" tapped again before the answer sends nothing more: the code is used once, and an accepted reset
// is not followed by the refusal of a second one. After a refusal or a failure the form can be sent again.
void TestLoginForget::resetSentOnce() {
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    const QString path = QpApiUser::kResetPassword.path();
    // Scripts the reset path with the row's answer and the refusal message checked at the end.
    QpTestSubmission::script(m_app->server(), path, QpTestSubmission::Answer(answer), {}, u"验证码已失效"_s);
    QpLoginForgetResetViewController* screen = openReset();
    auto* signin = qobject_cast<QpLoginSiginViewController*>(stack(m_frame)->viewControllers().at(1));
    QVERIFY(signin);
    type(screen->ibTableView(), u"验证码"_s, u"1234"_s);
    type(screen->ibTableView(), u"密码"_s, u"newpass1"_s);
    type(screen->ibTableView(), u"确认密码"_s, u"newpass1"_s);
    QpButton* submit = submitButton(screen->ibTableView());
    QpTestSubmission::tapTwice(*m_app, submit, path);
    // QVERIFY and QCOMPARE inside a helper only return from the helper, so the test checks for a
    // failure itself and stops.
    if (QTest::currentTestFailed()) return;
    // Lets the held answer through.
    m_app->server().releaseHeld();
    QpTestSubmission::answered(*m_app, path);
    if (QTest::currentTestFailed()) return;
    if (accepted) QCOMPARE(QpTestUi::lastToast(), u"修改成功"_s);
    settle();
    QVERIFY(m_app->waitForIdle());   // what the home page asked for meanwhile has its answer
    if (accepted) {
        QCOMPARE(stack(m_frame)->topViewController(), signin);
        return;
    }
    // A refused or failed reset leaves step 2 on top with no loading count left.
    QCOMPARE(stack(m_frame)->topViewController(), screen);
    QCOMPARE(screen->countLoading(), quint64(0));
    // The submission is free again once answered.
    tap(submit);
    // Two requests in all: the first and this one.
    QVERIFY(m_app->waitForRequests(2, path));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(QpTestUi::lastToast(), u"验证码已失效"_s);
}

QTEST_MAIN(TestLoginForget)
#include "tst_login_forget.moc"
