// The verification-code requester against the fake server with the manual clock: the code types with
// their checks, bodies, toasts and countdown, one request at a time, and a screen that goes away
// while its request is out.
#include "QpApiUser.h"
#include "QpBaseViewController.h"
#include "QpButton.h"
#include "QpHud.h"
#include "QpJsonAssert.h"
#include "QpNavigationController.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpVerifyCodeRequester.h"
#include "QpWindow.h"
#include <QJsonDocument>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// QFETCH needs the enum registered as a metatype before it can be used as a data column.
Q_DECLARE_METATYPE(QpVerifyCodeKind)

namespace {
// The button shows this title both before any request and after a countdown ends.
const QString kIdle = u"获取验证码"_s;

// A screen with one code button, shown in the key window.
struct Stage {
    // Members initialise in declaration order, so the test app exists before the screen and the
    // button are created.
    std::unique_ptr<QpTestApp> app = std::make_unique<QpTestApp>();
    // The QPointer only watches the screen; it becomes null once the screen is deleted, which
    // screenGoneWhileRequestIsOut relies on.
    QPointer<QpBaseViewController> screen = new QpBaseViewController;
    // The button is a child of the screen and goes away with it.
    QPointer<QpButton> button = new QpButton(kIdle, screen);
    // The requester reads this through the lambda when a request is made, so tests set it before
    // tapping.
    QString number;
    int succeeded = 0;
    QpVerifyCodeRequester* requester = nullptr;

    explicit Stage(QpVerifyCodeKind kind) {
        app->env().window()->setRootViewController(new QpNavigationController(screen));
        button->setGeometry(20, 100, 120, 32);
        // The lambda returns the current value of number, not a copy taken at construction.
        requester = new QpVerifyCodeRequester(kind, screen, [this] { return number; });
        requester->attach(button);
        QObject::connect(requester, &QpVerifyCodeRequester::succeeded, [this] { ++succeeded; });
        // Processing events lets the window show and lay out the button before any click reaches
        // it.
        QCoreApplication::processEvents();
    }
    void tap() { QTest::mouseClick(button, Qt::LeftButton); }
    int sent() const { return int(app->server().requests(QpApiUser::kGetVerifyCode.path()).size()); }
    // Waiting for idle lets the fake server answer. processEvents then runs the queued results
    // (toast, title, signal) before the checks.
    void settle() {
        app->waitForIdle();
        QCoreApplication::processEvents();
    }
    // A held answer stays unanswered until releaseHeld. The status goes into head.status, so
    // hold(301) gives a refused answer.
    void hold(int status = 200) {
        QpScriptedAnswer held;
        held.hold = true;
        held.body = QJsonDocument(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, status}, {u"exception"_s, u"ok"_s}}}}).toJson();
        app->server().script(QpApiUser::kGetVerifyCode.path(), held);
    }
};
}  // namespace

class TestVerifyCodeRequester : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void types_data();
    void types();
    void failures_data();
    void failures();
    void countDownWorkedExample();
    void oneRequestAtATime();
    void transferShowsLoading();
    void attachMovesTheTap();
    void screenGoneWhileRequestIsOut();
};

void TestVerifyCodeRequester::types_data() {
    QTest::addColumn<QpVerifyCodeKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("countDown");

    using K = QpVerifyCodeKind;
    // This builds the expected request body. Each row name begins with the verifyCodeType number
    // it expects, for example Register gives 1.
    auto body = [](const QString& number, int type) {
        return QJsonObject{{u"phoneNo"_s, number}, {u"verifyCodeType"_s, type}};
    };
    const QString sent = u"发送验证码成功"_s, toPhone = u"验证码已发送到您的手机"_s;
    const QString badMobile = u"请输入正确手机号码"_s, badAccount = u"请输入正确的手机号或邮箱地址！"_s;
    // Surrounding blanks are trimmed before sending.
    QTest::newRow("1 register, trimmed") << K::Register << u" 13800000000 "_s << true << body(u"13800000000"_s, 1) << sent << true;
    QTest::newRow("1 register, ten digits") << K::Register << u"1380000000"_s << false << QJsonObject() << badMobile << false;
    QTest::newRow("2 forgotten password") << K::ForgetPassword << u"13800000001"_s << true << body(u"13800000001"_s, 2) << QString() << false;
    // A number that does not start with 1 is rejected locally with no request sent.
    QTest::newRow("2 forgotten password, not 1") << K::ForgetPassword << u"23800000001"_s << false << QJsonObject() << badMobile << false;
    // The resend kind skips the check, so "abc" is sent as it is.
    QTest::newRow("2 resend, no check") << K::ForgetPasswordResend << u"abc"_s << true << body(u"abc"_s, 2) << sent << true;
    QTest::newRow("3 new phone") << K::NewPhone << u"13900000000"_s << true << body(u"13900000000"_s, 3) << toPhone << true;
    QTest::newRow("3 new phone, letters") << K::NewPhone << u"1390000000a"_s << false << QJsonObject() << badMobile << false;
    // OldPhone sends even an empty number.
    QTest::newRow("4 old phone, none stored") << K::OldPhone << QString() << true << body(QString(), 4) << toPhone << true;
    QTest::newRow("7 transfer") << K::PointsTransfer << u"13800000000 "_s << true << body(u"13800000000"_s, 7) << sent << true;
    QTest::newRow("9 merge, e-mail") << K::AccountMerge << u"lin.xy@example.com"_s << true << body(u"lin.xy@example.com"_s, 9) << sent << true;
    QTest::newRow("9 merge, mobile") << K::AccountMerge << u"13800000001"_s << true << body(u"13800000001"_s, 9) << sent << true;
    // Unlike the phone kinds, a trailing blank is not trimmed and fails the account check.
    QTest::newRow("9 merge, trailing blank") << K::AccountMerge << u"13800000001 "_s << false << QJsonObject() << badAccount << false;
    QTest::newRow("9 merge, neither") << K::AccountMerge << u"lin.xy@"_s << false << QJsonObject() << badAccount << false;
}

void TestVerifyCodeRequester::types() {
    QFETCH(QpVerifyCodeKind, kind);
    QFETCH(QString, typed);
    QFETCH(bool, sent);
    QFETCH(QJsonObject, body);
    QFETCH(QString, toast);
    QFETCH(bool, countDown);

    Stage stage(kind);
    stage.app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), 200);
    stage.number = typed;
    stage.tap();
    // The test waits for a request only when one is expected; otherwise settle alone is enough.
    if (sent) QVERIFY(stage.app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    stage.settle();

    QCOMPARE(stage.sent(), sent ? 1 : 0);
    if (sent) QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiUser::kGetVerifyCode.path()).bodyObject(), body);
    QCOMPARE(QpTestUi::lastToast(), toast);
    QCOMPARE(stage.succeeded, sent ? 1 : 0);
    QCOMPARE(stage.button->isEnabled(), !countDown);
    // Right after success, the disabled title starts at 119 seconds.
    if (countDown) QCOMPARE(stage.button->title(QpButton::Disabled), u"119秒后重新获取"_s);
    else QCOMPARE(stage.button->title(), kIdle);
    // Busy lasts exactly as long as the countdown.
    QCOMPARE(stage.requester->isBusy(), countDown);
}

void TestVerifyCodeRequester::failures_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("status 301") << u"301"_s;
    QTest::newRow("transport") << u"transport"_s;
}

// A refused answer leaves the button usable, without countdown or toast of success; the next tap sends.
void TestVerifyCodeRequester::failures() {
    QFETCH(QString, answer);
    Stage stage(QpVerifyCodeKind::Register);
    if (answer == u"transport") stage.app->server().failTransport(QpApiUser::kGetVerifyCode.path());
    else stage.app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), answer.toInt(), {}, {{u"exception"_s, u"验证码发送过于频繁"_s}});
    stage.number = u"13800000000"_s;
    stage.tap();
    QVERIFY(stage.app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    stage.settle();
    QCOMPARE(stage.succeeded, 0);
    QVERIFY(stage.button->isEnabled());
    QCOMPARE(stage.button->title(), kIdle);
    // Only the success toast is ruled out; the error toast's text is not checked.
    QVERIFY(QpTestUi::lastToast() != u"发送验证码成功"_s);
    QVERIFY(!stage.requester->isBusy());
    // A second tap sends again, showing that the failure left the requester idle.
    stage.tap();
    QVERIFY(stage.app->waitForRequests(2, QpApiUser::kGetVerifyCode.path()));
    stage.settle();
    QCOMPARE(stage.sent(), 2);
}

void TestVerifyCodeRequester::countDownWorkedExample() {
    Stage stage(QpVerifyCodeKind::Register);
    stage.app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), 200);
    stage.number = u"13800000000"_s;
    stage.tap();
    QVERIFY(stage.app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    stage.settle();
    QCOMPARE(stage.button->title(QpButton::Disabled), u"119秒后重新获取"_s);
    QVERIFY(!stage.button->isEnabled());
    QpTestUi::screenshot(stage.app->env().window(), u"verify_code_counting"_s);
    // The countdown traces 119 down to "01" after 118 s; numbers are padded to two digits.
    stage.app->advance(118'000);
    QCOMPARE(stage.button->title(QpButton::Disabled), u"01秒后重新获取"_s);
    QVERIFY(!stage.button->isEnabled());
    // One more second (119 s in all) ends the countdown.
    stage.app->advance(1'000);
    QVERIFY(stage.button->isEnabled());
    QCOMPARE(stage.button->title(), kIdle);
    // The disabled title is reset too, so a later disable does not show a stale count.
    QCOMPARE(stage.button->title(QpButton::Disabled), kIdle);
    QVERIFY(!stage.requester->isBusy());
}

// A tap while the request is out or while the button counts down sends nothing, even when the button
// was enabled meanwhile (a form row enables its code button whenever its input holds text).
void TestVerifyCodeRequester::oneRequestAtATime() {
    Stage stage(QpVerifyCodeKind::AccountMerge);
    stage.hold();
    stage.number = u"lin.xy@example.com"_s;
    stage.tap();
    QVERIFY(stage.app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    // The button stays enabled during the request, so it is the requester itself that must refuse
    // the second tap.
    QVERIFY(stage.button->isEnabled());   // not disabled while the request runs
    QVERIFY(stage.requester->isBusy());
    stage.tap();
    // request() returns false while the first request is out.
    QVERIFY(!stage.requester->request());
    QCoreApplication::processEvents();
    stage.app->server().releaseHeld();
    stage.settle();
    QCOMPARE(stage.sent(), 1);
    QCOMPARE(stage.succeeded, 1);

    // Dropping the held script means the next request is answered at once with 200.
    stage.app->server().clearScripts();
    stage.app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), 200);
    stage.app->advance(60'000);
    // Re-enabling the button mimics a form row re-enabling it; the tap still sends nothing 60 s
    // into the countdown.
    stage.button->setEnabled(true);
    stage.tap();
    stage.settle();
    QCOMPARE(stage.sent(), 1);
    // 60 s plus 59 s makes 119 s, matching the countdown's end in countDownWorkedExample.
    stage.app->advance(59'000);   // the countdown has ended
    QVERIFY(!stage.requester->isBusy());
    stage.tap();
    QVERIFY(stage.app->waitForRequests(2, QpApiUser::kGetVerifyCode.path()));
    stage.settle();
    QCOMPARE(stage.succeeded, 2);
    // A new success restarts the countdown at 119.
    QCOMPARE(stage.button->title(QpButton::Disabled), u"119秒后重新获取"_s);
}

void TestVerifyCodeRequester::transferShowsLoading() {
    for (int status : {200, 301}) {
        Stage stage(QpVerifyCodeKind::PointsTransfer);
        stage.hold(status);
        stage.number = u"13800000000"_s;
        stage.tap();
        QVERIFY(stage.app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
        // For the transfer kind, one loading indicator and a HUD are shown while the request is
        // out, whether the answer is 200 or 301.
        QCOMPARE(stage.screen->countLoading(), quint64(1));
        QVERIFY(QpHud::currentHud());
        stage.app->server().releaseHeld();
        stage.settle();
        QCOMPARE(stage.screen->countLoading(), quint64(0));
        // The succeeded signal fires only for status 200.
        QCOMPARE(stage.succeeded, status == 200 ? 1 : 0);
    }
    // The other kinds show no indicator.
    Stage stage(QpVerifyCodeKind::Register);
    stage.hold();
    stage.number = u"13800000000"_s;
    stage.tap();
    QVERIFY(stage.app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    // The Register kind shows no loading indicator.
    QCOMPARE(stage.screen->countLoading(), quint64(0));
    stage.app->server().releaseHeld();
    stage.settle();
}

// A row laid out again hands the requester its button again: the tap stays wired once. Another button
// takes the tap over; the old one no longer requests.
void TestVerifyCodeRequester::attachMovesTheTap() {
    Stage stage(QpVerifyCodeKind::Register);
    stage.app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), 200);
    stage.number = u"13800000000"_s;
    // Attaching the same button again must not wire the tap twice.
    stage.requester->attach(stage.button);
    auto* other = new QpButton(kIdle, stage.screen);
    other->setGeometry(20, 160, 120, 32);
    other->show();
    stage.requester->attach(other);
    // The old button no longer requests once another button is attached.
    stage.tap();
    QCoreApplication::processEvents();
    QCOMPARE(stage.sent(), 0);
    QCOMPARE(stage.requester->button(), other);
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(stage.app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    stage.settle();
    QCOMPARE(stage.sent(), 1);
    // The countdown runs on the newly attached button.
    QCOMPARE(other->title(QpButton::Disabled), u"119秒后重新获取"_s);
}

void TestVerifyCodeRequester::screenGoneWhileRequestIsOut() {
    Stage stage(QpVerifyCodeKind::PointsTransfer);
    stage.hold();
    stage.number = u"13800000000"_s;
    stage.tap();
    QVERIFY(stage.app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    stage.app->env().window()->setRootViewController(nullptr);
    // Deletion is deferred, so posted DeferredDelete events are flushed to actually delete the
    // screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!stage.screen);
    // The answer arrives after the screen is gone, and no success may be reported.
    stage.app->server().releaseHeld();
    stage.settle();
    QCOMPARE(stage.succeeded, 0);
}

QTEST_MAIN(TestVerifyCodeRequester)
#include "tst_verify_code_requester.moc"
