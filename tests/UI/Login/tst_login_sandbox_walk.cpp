// Registration, activation, password reset and the sign-in that follows, walked against the real
// development sandbox: a new number signs up with the code 1234, is activated, resets its password
// and signs in with the new one.
#include "QpLoginForgetCheckViewController.h"
#include "QpLoginForgetResetViewController.h"
#include "QpShownCheck.h"
#include "QpLoginRegisterCheckViewController.h"
#include "QpLoginRegisterSetInfoViewController.h"
#include "QpLoginSiginViewController.h"
#include "QpLoginTestKit.h"
#include "QpModelUser.h"
#include "QpSession.h"
#include "QpTestSandbox.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;
using namespace QpLoginTestKit;

class TestLoginSandboxWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registerResetAndSignIn();
};

// The steps share one navigation stack and the session, so their order matters: registration must
// finish before the reset, because the reset screens find the number that activation stored.
void TestLoginSandboxWalk::registerResetAndSignIn() {
    QpTestApp app;
    QpTestSandbox sandbox;
    QString why;
    // If the sandbox fails to start, start() writes the reason into why, and QVERIFY2 prints it as
    // the failure message.
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    QVERIFY(!sandbox.connectApplication().isEmpty());
    FrameWorkViewController* frame = app.showFrame();
    QpNavigationController* nav = stack(frame);
    const QString number = u"13700000301"_s;
    // settle moves the test clock by one default animation, so a push or pop has ended before
    // top() is read.
    auto settle = [&app] { app.advance(QpAnimation::kDefaultDurationMs); };
    // top reads the stack each time it is called, so it sees screens pushed after the lambda was
    // made.
    auto top = [nav] { return nav->topViewController(); };

    // Sign-up and activation.
    auto* signin = qobject_cast<QpLoginSiginViewController*>(QpPushScreen(nav, QpScreens::LoginSignin, {}, false));
    QVERIFY(signin);
    signin->ibButtonRegister()->click();
    settle();
    auto* check = qobject_cast<QpLoginRegisterCheckViewController*>(top());
    QVERIFY(check);
    // type finds the table row by its label text and fills it; the sandbox accepts the fixed code
    // 1234 for this number.
    type(check->ibTableView(), u"手机号"_s, number);
    type(check->ibTableView(), u"验证码"_s, u"1234"_s);
    tap(submitButton(check->ibTableView()));
    // The activation screen appears only after a round trip to the sandbox, so the test polls for
    // up to ten seconds instead of advancing a fixed time.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QpLoginRegisterSetInfoViewController*>(top()), 10000);
    settle();
    auto* activation = qobject_cast<QpLoginRegisterSetInfoViewController*>(top());
    // The sandbox's answer for this number lists two similar employees.
    QCOMPARE(activation->similarEmployees().size(), 2);
    QP_VERIFY_SHOWN_TEXTS(activation);
    type(activation->ibTableView(), u"密码"_s, u"first123"_s);
    type(activation->ibTableView(), u"确认密码"_s, u"first123"_s);
    tap(submitButton(activation->ibTableView()));
    // The stored password turning into first123 is the sign that activation finished and the
    // sign-in took effect.
    QTRY_COMPARE_WITH_TIMEOUT(QpUtility::getPassword(), u"first123"_s, 10000);
    QCOMPARE(QpSession::instance()->mineUser()->phoneNo.toString(), number);
    // The extra 500 ms plus settle lets the push that follows activation run before the top screen
    // is read.
    app.advance(500);
    settle();
    QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), u"QpLoginGestureViewController"_s, 10000);
    // Going back to the root without animation lets the next sign-in screen be pushed onto a
    // short, known stack.
    nav->popToRootViewController(false);

    // Forgotten password: reset with 1234, then sign in with the new one.
    signin = qobject_cast<QpLoginSiginViewController*>(QpPushScreen(nav, QpScreens::LoginSignin, {}, false));
    // The sign-in screen fills the user name from the number that activation stored.
    QCOMPARE(signin->ibInputUserName()->text(), number);
    signin->ibButtonForget()->click();
    settle();
    auto* step1 = qobject_cast<QpLoginForgetCheckViewController*>(top());
    QVERIFY(step1);
    // Step one is submitted without typing, so the number must come from the prefill; step two's
    // resetPhone below shows that it was carried through.
    tap(submitButton(step1->ibTableView()));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QpLoginForgetResetViewController*>(top()), 10000);
    settle();
    auto* step2 = qobject_cast<QpLoginForgetResetViewController*>(top());
    QCOMPARE(step2->resetPhone(), number);
    QP_VERIFY_SHOWN_TEXTS(step2);
    type(step2->ibTableView(), u"验证码"_s, u"1234"_s);
    type(step2->ibTableView(), u"密码"_s, u"second456"_s);
    type(step2->ibTableView(), u"确认密码"_s, u"second456"_s);
    tap(submitButton(step2->ibTableView()));
    // A successful reset returns to the very sign-in instance pushed above, which is compared by
    // pointer.
    QTRY_COMPARE_WITH_TIMEOUT(top(), signin, 10000);
    settle();
    QCOMPARE(QpUtility::getPassword(), u"first123"_s);   // the reset stores nothing

    signin->ibInputPassword()->setText(u"first123"_s);
    signin->ibButtonLogin()->click();
    // countLoading falls to zero when the sign-in request ends, whatever its outcome.
    QTRY_VERIFY_WITH_TIMEOUT(signin->countLoading() == 0, 10000);
    QCOMPARE(top(), signin);   // the old password is refused
    signin->ibInputPassword()->setText(u"second456"_s);
    signin->ibButtonLogin()->click();
    // Only a successful sign-in stores the password, so second456 appearing shows the new password
    // was accepted.
    QTRY_COMPARE_WITH_TIMEOUT(QpUtility::getPassword(), u"second456"_s, 10000);
    QCOMPARE(QpSession::instance()->mineUser()->phoneNo.toString(), number);
}

QTEST_MAIN(TestLoginSandboxWalk)
#include "tst_login_sandbox_walk.moc"
