// The password sign-in screen driven in the application against the fake server.
#include "FrameWorkViewController.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpFileDamage.h"
#include "QpLoginSiginViewController.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpPaths.h"
#include "QpScreenRegistry.h"
#include "QpSession.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include <optional>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {

// Builds a fake sign-in answer for user 42 with one employee. The token key is added only for a
// non-null string, so session(QString()) gives a 200 answer with no token at all, which the
// "answer without token" row uses.
QJsonObject session(const QString& token) {
    QJsonObject body{{u"user"_s, QJsonObject{{u"userId"_s, 42}, {u"fullName"_s, u"林晓雨"_s}, {u"activeFlag"_s, true}}},
                     {u"employee"_s, QJsonObject{{u"employeeId"_s, 20001}, {u"companyName"_s, u"和信科技"_s}}}};
    if (!token.isNull()) body.insert(u"token"_s, token);
    return body;
}

// Returns the top screen's object name, or an empty string when the stack has no top screen.
QString topName(FrameWorkViewController* frame) {
    QpViewController* top = frame->getNavigationController()->topViewController();
    return top ? top->objectName() : QString();
}
}  // namespace

class TestLoginSignin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void prefillAndButtons();
    void signin_data();
    void signin();
    void closeLeavesGuest();
    void screenshots();

private:
    QpLoginSiginViewController* open(bool needSetGestrue = false);
    // Made again in init and destroyed in cleanup, so each test function and each data row starts
    // in a new application.
    std::unique_ptr<QpTestApp> m_app;
    // Points at the frame shown by m_app; it is only usable between init and cleanup.
    FrameWorkViewController* m_frame = nullptr;
};

void TestLoginSignin::init() {
    m_app = std::make_unique<QpTestApp>();
    // These answers must be scripted before showFrame, because the home page signs in as a guest
    // as soon as it appears.
    m_app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{u"updateFlag"_s, false}});
    m_app->server().answerStatus(QpApiUser::kGuestSignin.path(), 200, {{u"token"_s, u"guest-1"_s}, {u"user"_s, QJsonObject{{u"userId"_s, 7}}}});
    m_frame = m_app->showFrame();
    m_app->advance(100);   // the home page's first login: the silent guest sign-in
    // The two requests are the address check and the guest sign-in; clearing them afterwards
    // leaves each test to count only its own requests.
    QVERIFY(m_app->waitForRequests(2));
    QVERIFY(m_app->waitForIdle());
    m_app->server().clearRequests();
}

void TestLoginSignin::cleanup() { m_app.reset(); }

QpLoginSiginViewController* TestLoginSignin::open(bool needSetGestrue) {
    // The screen is made through the registry by module and class name, and needSetGestrue is then
    // set as a dynamic property before the push.
    QpViewController* screen = QpScreenRegistry::instantiate(u"Login"_s, u"QpLoginSiginViewController"_s);
    screen->setProperty("needSetGestrue", needSetGestrue);   // as the login path hands it over
    m_frame->getNavigationController()->pushViewController(screen, false);
    // Processing events lets the screen handle its appearance, including the prefill, before the
    // caller reads its fields.
    QCoreApplication::processEvents();
    return qobject_cast<QpLoginSiginViewController*>(screen);
}

void TestLoginSignin::prefillAndButtons() {
    QpUtility::setUserName(u"13800138000"_s);
    QpUtility::setPassword(u"abc123"_s);
    QpLoginSiginViewController* screen = open();
    QVERIFY(screen);
    QCOMPARE(screen->ibInputUserName()->text(), u"13800138000"_s);
    QCOMPARE(screen->ibInputPassword()->text(), u"abc123"_s);
    QVERIFY(screen->ibButtonLogin()->isEnabled());
    screen->ibInputPassword()->setText(u"   "_s);   // blanks still enable: the rule reads the raw text
    QVERIFY(screen->ibButtonLogin()->isEnabled());
    screen->ibInputPassword()->clear();
    // Only an empty password disables the button; the blank text above did not.
    QVERIFY(!screen->ibButtonLogin()->isEnabled());
    QCOMPARE(screen->ibInputPassword()->echoMode(), QLineEdit::Password);
    screen->ibShowPassword()->click();
    QCOMPARE(screen->ibInputPassword()->echoMode(), QLineEdit::Normal);
    screen->ibShowPassword()->click();
    QCOMPARE(screen->ibInputPassword()->echoMode(), QLineEdit::Password);
    // The sign-in screen hides the navigation bar while it is shown.
    QVERIFY(m_frame->getNavigationController()->isNavigationBarHidden());

    screen->ibButtonRegister()->click();
    // One second covers the push animation. The register screen is popped without animation so
    // that forget pushes from the sign-in screen again.
    m_app->advance(1000);
    QCOMPARE(topName(m_frame), u"QpLoginRegisterCheckViewController"_s);
    m_frame->getNavigationController()->popViewController(false);
    screen->ibButtonForget()->click();
    m_app->advance(1000);
    QCOMPARE(topName(m_frame), u"QpLoginForgetCheckViewController"_s);
}

// requests is the number of sign-in posts expected, stored says whether the sign-in took effect,
// and top is the object name expected on top at the end.
void TestLoginSignin::signin_data() {
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("needSetGestrue");
    QTest::addColumn<bool>("cdnFails");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("diskFull");   // the data folder takes no write

    const QString screen = u"QpLoginSiginViewController"_s;
    // A ten-digit number and a blank password are both refused on the device: a toast is shown and
    // no request is sent.
    QTest::newRow("not a mobile number") << u"1380013800"_s << u""_s << false << false << 200 << QJsonObject()
                                         << u"请输入正确手机号"_s << 0 << false << screen << false;
    QTest::newRow("blank password") << u"13800138000"_s << u"   "_s << false << false << 200 << QJsonObject()
                                    << u"密码不能为空"_s << 0 << false << screen << false;
    // The spaces around the name and the password are trimmed, since the body later carries
    // 13800138000 and abc123 is stored. The sign-in also goes ahead after the address check fails
    // at the transport level.
    QTest::newRow("signed in after a failed address check")
        << u" 13800138000 "_s << u" abc123 "_s << false << true << 200 << session(u"tok-9"_s) << QString() << 1 << true
        << u"MainPageViewController"_s << false;
    QTest::newRow("signed in, gesture to set") << u"13800138000"_s << u"abc123"_s << true << false << 200
                                               << session(u"tok-9"_s) << QString() << 1 << true
                                               << u"QpLoginGestureViewController"_s << false;
    // A 301 status and a 200 answer with no token both leave the guest session in place, and the
    // sign-in screen stays on top.
    QTest::newRow("status 301") << u"13800138000"_s << u"abc123"_s << false << false << 301 << session(u"tok-9"_s)
                                << QString() << 1 << false << screen << false;
    QTest::newRow("answer without token") << u"13800138000"_s << u"abc123"_s << false << false << 200
                                          << session(QString()) << QString() << 1 << false << screen << false;
    // The sign-in holds for this run (the wallet opens) and the user hears it will not be remembered.
    QTest::newRow("signed in on a full disk") << u"13800138000"_s << u"abc123"_s << false << false << 200
                                              << session(u"tok-9"_s) << u"登录信息未能保存到本机，下次启动需重新登录"_s
                                              << 1 << true << u"MainPageViewController"_s << true;
}

void TestLoginSignin::signin() {
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(bool, needSetGestrue);
    QFETCH(bool, cdnFails);
    QFETCH(int, status);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, toast);
    QFETCH(int, requests);
    QFETCH(bool, stored);
    QFETCH(QString, top);
    QFETCH(bool, diskFull);

    // failTransport makes the address check fail below the HTTP level, not with an error status.
    if (cdnFails) m_app->server().failTransport(QpApiSystem::kCheckCdn.path());
    m_app->server().answerStatus(QpApiUser::kSignin.path(), status, answer);
    int logined = 0;
    // The counter checks that a successful sign-in posts exactly one "logined" notification; token
    // is kept so the observer can be removed below.
    const auto token = QpNotificationCenter::defaultCenter().addObserverForName(u"logined"_s, [&](const QpNotification&) { ++logined; });

    QpLoginSiginViewController* screen = open(needSetGestrue);
    // Marks the session as logging in; the last line checks that a successful sign-in clears this
    // flag.
    m_app->session().setMineIsLoginingUser(true);
    screen->ibInputUserName()->setText(userName);
    screen->ibInputPassword()->setText(password);
    {
        // The file size limit lives in an optional inside this block, so it is active only while
        // the sign-in runs and is gone when the results are read.
        std::optional<QpFileSizeLimit> full;
        if (diskFull) full.emplace(0);
        // The button is off while a field is empty; the sign-in checks run all the same when called.
        if (screen->ibButtonLogin()->isEnabled()) screen->ibButtonLogin()->click();
        else screen->actionLogin();
        // Two requests are awaited, the address check and then the sign-in; rows with no sign-in
        // post wait only for idle.
        if (requests) QVERIFY(m_app->waitForRequests(2));
        QVERIFY(m_app->waitForIdle());
        m_app->advance(1000);   // the pop and push animations
    }
    // The token reaches the data folder only when the sign-in succeeds on a disk that accepts
    // writes, yet the session counts as logged in whenever stored is true, even with a full disk.
    QCOMPARE(QpFolderHolds(QpPaths::root(), "tok-9"), stored && !diskFull);
    QCOMPARE(m_app->session().checkLogined(false), stored);
    QpNotificationCenter::defaultCenter().removeObserver(token);

    if (!toast.isEmpty()) QCOMPARE(QpTestUi::lastToast(), toast);
    const auto sent = m_app->server().requests(QpApiUser::kSignin.path());
    QCOMPARE(sent.size(), requests);
    if (requests) {
        QCOMPARE(m_app->server().requestedPaths().first(), QpApiSystem::kCheckCdn.path());   // the address check goes first
        const QJsonObject body = sent.first().bodyObject();
        // The body has exactly nine keys and every value is a string, so even os is sent as the
        // text "2".
        QCOMPARE(body.keys().size(), 9);
        for (auto it = body.begin(); it != body.end(); ++it) QVERIFY2(it->isString(), qPrintable(it.key()));
        QCOMPARE(body[u"userName"_s].toString(), u"13800138000"_s);
        QCOMPARE(body[u"password"_s].toString(), u"E9127669AE41DA83E319FFEE3B3DE314"_s);
        QCOMPARE(body[u"os"_s].toString(), u"2"_s);
        QCOMPARE(body[u"deviceId"_s].toString(), QpUtility::getDeviceId());
    }
    QCOMPARE(QpUtility::getLoginToken(), stored ? u"tok-9"_s : QString());
    QCOMPARE(QpUtility::getUserName(), stored ? u"13800138000"_s : QString());
    QCOMPARE(QpUtility::getPassword(), stored ? u"abc123"_s : QString());
    // When the sign-in does not take effect, the user id stays at the guest's 7 and the header
    // token at guest-1, both from the answer scripted in init.
    QCOMPARE(QpUtility::getUserId(), stored ? u"42"_s : u"7"_s);
    QCOMPARE(QpNetworking::instance()->header()[u"token"_s].toString(), stored ? u"tok-9"_s : u"guest-1"_s);
    QCOMPARE(bool(m_app->session().mineEmployee()), stored);
    QVERIFY(!QpUserDefaults::standard().objectForKey(u"password"_s).isValid());   // never in user defaults
    QCOMPARE(logined, stored ? 1 : 0);
    QCOMPARE(topName(m_frame), top);
    // When a gesture is still to be set, the screen pushed afterwards has its type property set to
    // 2.
    if (needSetGestrue) QCOMPARE(m_frame->getNavigationController()->topViewController()->property("type").toInt(), 2);
    if (stored) QVERIFY(!m_app->session().mineIsLoginingUser());
}

// Closing drops the stored password and both login flags, even though a name and a password were
// stored before the screen opened, and returns to the home page as a guest.
void TestLoginSignin::closeLeavesGuest() {
    QpUtility::setUserName(u"13800138000"_s);
    QpUtility::setPassword(u"abc123"_s);
    QpLoginSiginViewController* screen = open();
    m_app->session().setMineIsLoginingUser(true);
    screen->ibButtonClose()->click();
    QCoreApplication::processEvents();
    QCOMPARE(topName(m_frame), u"MainPageViewController"_s);
    QVERIFY(!m_app->session().mineIsLoginingUser());
    QVERIFY(m_app->session().mineIsGuest());
    QCOMPARE(QpUtility::getPassword(), QString());
    QVERIFY(!m_app->session().mineIsLoginUser());
}

// Run with QP_SCREEN_WIDTH=320 for the narrow screen.
void TestLoginSignin::screenshots() {
    // Only the user name is stored, so the password field starts empty and the login button is
    // visible but disabled.
    QpUtility::setUserName(u"13800138000"_s);
    QpLoginSiginViewController* screen = open();
    QCoreApplication::processEvents();
    QpTestUi::screenshot(m_app->env().window(), u"login_signin"_s);
    // The shown-text check runs on the whole window, not only on the sign-in screen.
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    QVERIFY(screen->ibButtonLogin()->isVisible());
    QVERIFY(!screen->ibButtonLogin()->isEnabled());
}

QTEST_MAIN(TestLoginSignin)
#include "tst_login_signin.moc"
