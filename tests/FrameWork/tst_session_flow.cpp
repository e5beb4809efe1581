// Scenario tests of the sign-in state machine, the common status hook and the address/version checks,
// against the fake server with the manual clock.
#include "FrameWorkViewController.h"
#include "QpAlertView.h"
#include "QpApiPay.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpCaptureDevice.h"
#include "QpClock.h"
#include "QpFrameWorkTestKit.h"
#include "QpGesturePatternStore.h"
#include "QpJsonAssert.h"
#include "QpSession.h"
#include "QpSessionToken.h"
#include "QpScreenLookup.h"
#include "QpZbarService.h"
#include "QpModelMapper.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpSetting.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
using namespace QpFrameWorkTestKit;
// An ordinary call that moves no money, used to drive the common status hook. A failure on it
// therefore still gets the could-not-connect toast.
const QString kFeedback = u"app/interface/feedback/feedback.do"_s;

// A user record with id 77 and the given nick name; activeFlag is true unless given.
QJsonObject userJson(const QString& nick, bool active = true) {
    return {{"userId", 77}, {"nickName", nick}, {"activeFlag", active}};
}

// Returns the object name of the top screen on the frame's current tab stack, or an empty string
// when the frame or stack is missing.
QString topScreenName(FrameWorkViewController* frame) {
    QpNavigationController* nav = frame ? frame->getNavigationController() : nullptr;
    QpViewController* top = nav ? nav->topViewController() : nullptr;
    return top ? top->objectName() : QString();
}
}

class TestSessionFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstLaunchSignsInAsGuest();
    void loginDecisions_data();
    void loginDecisions();
    void promptForUserSignIn();
    void logoutFallsBackToGuest();
    void lateUserInfoAfterLogoutIsDropped();
    void checkLogined();
    void statusHook_data();
    void statusHook();
    void statusHookLeavesUnknownMoneyOutcomes_data();
    void statusHookLeavesUnknownMoneyOutcomes();
    void failedGuestSignInCanRunAgain();
    void updateAlert_data();
    void updateAlert();
    void failedAddressCheckSkipsVersionCheck();
    void addressListStoredOnlyFromSuccess();
    void summaryMerge();
    void systemCache_data();
    void systemCache();
    void tabsHideShowAndHome();
    void scanButtonWithoutCamera();
    void scanWithoutFrameMakesNoScreen();
    void keysOpenNothing_data();
    void keysOpenNothing();
};

void TestSessionFlow::firstLaunchSignsInAsGuest() {
    QpTestApp app;
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    app.server().answerStatus(QpApiUser::kGuestSignin.path(), 200, {{"token", "guest-1"}, {"user", userJson("游客")}});
    int logined = 0;
    // Counts "logined" notes for the whole test. The observer is removed at the end so it does not
    // outlive the local counter.
    const auto token = QpNotificationCenter::defaultCenter().addObserverForName("logined", [&](const QpNotification&) { ++logined; });

    FrameWorkViewController* frame = app.showFrame();   // the home page starts the first login
    // Showing the frame sends nothing at once. The first login starts only when 100 ms have
    // passed: nothing has gone out at 99 ms, and at 100 ms the address check and then the guest
    // sign-in go out.
    QVERIFY(app.server().requests().isEmpty());
    app.advance(99);
    QVERIFY(app.server().requests().isEmpty());   // a tenth of a second later, not before
    app.advance(1);
    QVERIFY(app.waitForRequests(2));
    QVERIFY(app.waitForIdle());
    QCOMPARE(flowPaths(app.server().requestedPaths()), (QStringList{QpApiSystem::kCheckCdn.path(), QpApiUser::kGuestSignin.path()}));
    QVERIFY(app.waitForIdle());

    // The guest sign-in body sets userName to the md5 of a 9-character fallback text and password
    // to the md5 of that userName. deviceToken is empty because registration never ran. The body
    // has exactly 9 keys, so adding or dropping a field breaks the count.
    const QJsonObject body = app.server().lastRequest(QpApiUser::kGuestSignin.path()).bodyObject();
    const QString userName = QpUtility::md5(QpSession::guestFallbackText());
    QCOMPARE(QpSession::guestFallbackText().size(), 9);
    QCOMPARE(body["userName"].toString(), userName);
    QCOMPARE(body["password"].toString(), QpUtility::md5(userName));
    QCOMPARE(body["deviceToken"].toString(), u""_s);
    QCOMPARE(body["os"].toString(), u"2"_s);
    QCOMPARE(body["deviceId"].toString(), QpUtility::getDeviceId());
    QCOMPARE(body["guestUserName"].toString(), u""_s);
    QCOMPARE(QStringList(body.keys()).size(), 9);

    // A successful sign-in stores the guest token and puts it in the networking header. It also
    // keeps the generated userName, turns the numeric user id 77 into "77", clears the
    // guest-logining flag and posts "logined" once.
    QCOMPARE(QpUtility::getLoginTokenGuest(), u"guest-1"_s);
    QCOMPARE(QpUtility::getGuestUserName(), userName);
    QCOMPARE(QpUtility::getUserId(), u"77"_s);
    QCOMPARE(app.session().mineUser()->nickName.toString(), u"游客"_s);
    QVERIFY(!app.session().mineIsLoginingGuest());
    QCOMPARE(QpNetworking::instance()->header()["token"].toString(), u"guest-1"_s);
    QCOMPARE(logined, 1);
    QCOMPARE(frame->tabBar()->selectedIndex(), 0);
    QpNotificationCenter::defaultCenter().removeObserver(token);
}

// Each row sets the stored credentials that decide the home page's first login. A guest token
// alone fetches user info and stays home. A user token with a gesture fetches user info and
// presents the unlock screen; without a gesture it stays home. Credentials without a token send
// nothing and push the sign-in screen.
void TestSessionFlow::loginDecisions_data() {
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("loginToken");
    QTest::addColumn<QString>("guestToken");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("pushed");
    QTest::newRow("guest token only") << "" << "" << "" << "g" << "" << QStringList{QpApiUser::kGetUserInfo.path()} << "MainPageViewController";
    QTest::newRow("user with token and gesture") << "u" << "p" << "t" << "" << "1235"
                                                 << QStringList{QpApiUser::kGetUserInfo.path()} << "QpLoginGestureViewController";
    QTest::newRow("user with token, no gesture") << "u" << "p" << "t" << "" << "" << QStringList{QpApiUser::kGetUserInfo.path()}
                                                 << "MainPageViewController";
    QTest::newRow("credentials without token") << "u" << "p" << "" << "" << "" << QStringList{}
                                               << "QpLoginSiginViewController";
}

void TestSessionFlow::loginDecisions() {
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, loginToken);
    QFETCH(QString, guestToken);
    QFETCH(QString, gesture);
    QFETCH(QStringList, paths);
    QFETCH(QString, pushed);
    QpTestApp app;
    QpUtility::setUserName(userName);
    QpUtility::setPassword(password);
    QpUtility::setLoginToken(loginToken);
    QpUtility::setLoginTokenGuest(guestToken);
    if (gesture.isEmpty()) QpGesturePatternStore::instance().remove();
    else QpGesturePatternStore::instance().set(gesture);
    // The user-info answer gives nick 李雷. This nick is checked only in rows where the request was
    // sent.
    app.server().answerStatus(QpApiUser::kGetUserInfo.path(), 200, {{"user", userJson("李雷")}, {"employee", QJsonObject{{"companyName", "星河"}}}});

    FrameWorkViewController* frame = app.showFrame();
    app.advance(100);
    QVERIFY(app.waitForIdle());
    QCOMPARE(flowPaths(app.server().requestedPaths()), paths);
    if (pushed == "QpLoginGestureViewController") {
        // The unlock screen lies over the whole window, not on the tab's stack.
        QCOMPARE(topScreenName(frame), u"MainPageViewController"_s);
        QpViewController* unlock = frame->presentedViewController();
        QVERIFY(unlock);
        QCOMPARE(unlock->objectName(), pushed);
        // The unlock screen must be presented with its "type" property at 1, and the session must
        // mark a user sign-in as under way.
        QCOMPARE(unlock->property("type").toInt(), 1);
        QVERIFY(app.session().mineIsLoginingUser());
    } else {
        QCOMPARE(topScreenName(frame), pushed);
    }
    if (pushed == "QpLoginSiginViewController") {
        // A sign-in screen pushed by the login carries needSetGestrue false. The same screen
        // opened from doLogin's prompt in promptForUserSignIn carries true.
        QVERIFY(!frame->getNavigationController()->topViewController()->property("needSetGestrue").toBool());
        QVERIFY(app.session().mineIsLoginingUser());
    }
    if (!paths.isEmpty()) QCOMPARE(app.session().mineUser()->nickName.toString(), u"李雷"_s);
}

void TestSessionFlow::promptForUserSignIn() {
    QpTestApp app;
    FrameWorkViewController* frame = app.showFrame();
    // Without a user token, doLogin shows the not-signed-in prompt with Cancel and OK buttons.
    app.session().doLogin(true, true, true);
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), u"您尚未登录，是否登录"_s);
    QCOMPARE(alert->buttonTitles(), (QStringList{"取消", "确定"}));
    QpTestUi::screenshot(app.env().window(), "session_login_prompt");
    app.session().doLogin(true, true, true);   // a sign-in under way: nothing more
    // While the first prompt is under way, a second doLogin adds nothing, so exactly one alert is
    // visible.
    QCOMPARE(QpAlertView::visibleAlerts().size(), 1);
    QVERIFY(QpTestUi::pressAlertButton("确定"));
    // OK pushes the sign-in screen onto the current tab with needSetGestrue true.
    QCOMPARE(topScreenName(frame), u"QpLoginSiginViewController"_s);
    QCOMPARE(frame->getNavigationController()->topViewController()->property("needSetGestrue").toBool(), true);
    QVERIFY(!frame->tabBar()->isVisible());   // a pushed screen hides the tab bar

    // Closing the sign-in screen clears the flag (and the tab's root shows the bar again); "取消" on a
    // new prompt clears it too.
    frame->getNavigationController()->popViewController(false);
    // Popping the sign-in screen clears the user-logining flag, and the tab's root shows the bar
    // again.
    QVERIFY(!app.session().mineIsLoginingUser());
    QVERIFY(frame->tabBar()->isVisible());
    app.session().doLogin(true, true, false);
    QVERIFY(QpTestUi::pressAlertButton("取消"));
    // Cancel on a fresh prompt also leaves no user sign-in marked.
    QVERIFY(!app.session().mineIsLoginingUser());
}

void TestSessionFlow::logoutFallsBackToGuest() {
    QpTestApp app;
    app.showFrame();
    app.advance(100);   // let the home page's login happen (a guest sign-in with no answer)
    app.waitForIdle();
    // Drops the unanswered guest sign-in from the record, so only what the logout triggers is
    // compared.
    app.server().clearRequests();
    app.server().answerStatus(QpApiUser::kGetUserInfo.path(), 200, {{"user", userJson("访客")}});
    QpUtility::setUserName("u");
    QpUtility::setPassword("p");
    QpUtility::setLoginToken("t");
    QpUtility::setLoginTokenGuest("g");
    // Resets the guest-logining flag left set by that unanswered sign-in, so the fallback after
    // logout is not held back.
    app.session().setMineIsLoginingGuest(false);
    // Creates the cache folder so that its removal by logout can be seen.
    QDir().mkpath(QpNetworking::cacheFolder());

    // logout(false, false) clears the password and user token and keeps the guest token "g", which
    // becomes the header token. It deletes the cache folder, and 100 ms later one user-info fetch
    // goes out as guest.
    app.session().logout(false, false);
    QVERIFY(app.session().mineIsGuest());
    QCOMPARE(QpUtility::getPassword(), QString());
    QCOMPARE(QpUtility::getLoginToken(), QString());
    QCOMPARE(QpNetworking::instance()->header()["token"].toString(), u"g"_s);
    QVERIFY(!QFileInfo::exists(QpNetworking::cacheFolder()));
    app.advance(100);
    QVERIFY(app.waitForIdle());
    QCOMPARE(flowPaths(app.server().requestedPaths()), (QStringList{QpApiUser::kGetUserInfo.path()}));
}

// The user's record asked for under the user's token and answered after the sign-out belongs to the
// signed-out user: it must not come back into the session over the guest's.
void TestSessionFlow::lateUserInfoAfterLogoutIsDropped() {
    QpTestApp app;
    QpUtility::setUserName("u");
    QpUtility::setPassword("p");
    QpSessionToken::setLoginToken("t");
    QpSessionToken::setLoginTokenGuest("g");
    QpGesturePatternStore::instance().remove();
    // The first user-info request, sent under the user token, is held open. The second, sent after
    // the sign-out, is answered at once with 访客.
    app.server().holdStatus(QpApiUser::kGetUserInfo.path(), 200, {{"user", userJson("李雷")}});
    app.server().answerStatus(QpApiUser::kGetUserInfo.path(), 200, {{"user", userJson("访客")}});
    app.showFrame();
    app.advance(100);
    QVERIFY(app.server().waitForRequests(1, 5000, QpApiUser::kGetUserInfo.path()));
    // The held request carried the user's token "t".
    QCOMPARE(app.server().lastRequest(QpApiUser::kGetUserInfo.path()).head()["token"].toString(), u"t"_s);

    app.session().logout(false, false);
    app.advance(100);
    QVERIFY(app.server().waitForRequests(2, 5000, QpApiUser::kGetUserInfo.path()));
    const auto nick = [&app] { return app.session().mineUser()->nickName.toString(); };
    // The guest record arrives first. The held answer for the signed-out user is then released,
    // and once all is idle the nick must still be the guest's.
    QVERIFY(QTest::qWaitFor([&] { return nick() == u"访客"_s; }));
    app.server().releaseHeld();
    QVERIFY(app.waitForIdle());
    QCOMPARE(nick(), u"访客"_s);
}

void TestSessionFlow::checkLogined() {
    QpTestApp app;
    // Without a user token, checkLogined(false) returns false and shows nothing.
    // checkLogined(true) also returns false but raises the sign-in prompt.
    QVERIFY(!app.session().checkLogined(false));
    QVERIFY(!QpTestUi::topAlert());
    QVERIFY(!app.session().checkLogined(true));
    QVERIFY(QpTestUi::topAlert());
    QCOMPARE(QpTestUi::topAlert()->message(), u"您尚未登录，是否登录"_s);
    QVERIFY(QpTestUi::pressAlertButton("取消"));
    QpUtility::setLoginToken("t");
    // With a user token set, checkLogined(true) returns true and shows no prompt.
    QVERIFY(app.session().checkLogined(true));
    QVERIFY(!QpTestUi::topAlert());
}

void TestSessionFlow::statusHook_data() {
    // Each row gives a status, or -1 for a transport failure, and the stored identity (guest or
    // user). It then gives whether the hook flags the response as handled, the toast, the alert
    // and the requests that follow.
    QTest::addColumn<int>("status");   // -1: transport failure
    QTest::addColumn<bool>("guest");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QStringList>("followUps");
    QTest::newRow("transport") << -1 << true << false << "未能连接到服务器" << "" << QStringList{};
    QTest::newRow("200") << 200 << true << false << "" << "" << QStringList{};
    // 301 and 304 toast the exception text. 302 makes a guest sign in again, through an address
    // check, and sends a user to the sign-in screen. 305 with the frame shown leaves home on top.
    // 306 prompts, 307 checks the address and version, and 303 and unknown statuses go through
    // unflagged.
    QTest::newRow("301") << 301 << true << true << "服务繁忙" << "" << QStringList{};
    QTest::newRow("302 guest signs in again") << 302 << true << true << "" << "" << QStringList{QpApiSystem::kCheckCdn.path(), QpApiUser::kGuestSignin.path()};
    QTest::newRow("302 user opens sign-in") << 302 << false << true << "" << "" << QStringList{};
    QTest::newRow("303 reaches the screen") << 303 << true << false << "" << "" << QStringList{};
    QTest::newRow("304") << 304 << true << true << "服务繁忙" << "" << QStringList{};
    QTest::newRow("305 with the frame shown") << 305 << true << true << "" << "" << QStringList{};
    QTest::newRow("306 asks first") << 306 << true << true << "" << "您尚未登录，是否登录" << QStringList{};
    QTest::newRow("307 checks the version") << 307 << true << true << "" << "" << QStringList{QpApiSystem::kCheckCdn.path(), QpApiSystem::kCheckUpdate.path()};
    QTest::newRow("unknown status") << 999 << true << false << "" << "" << QStringList{};
}

void TestSessionFlow::statusHook() {
    QFETCH(int, status);
    QFETCH(bool, guest);
    QFETCH(bool, flagged);
    QFETCH(QString, toast);
    QFETCH(QString, alert);
    QFETCH(QStringList, followUps);
    QpTestApp app;
    FrameWorkViewController* frame = app.showFrame();
    app.session().setMineIsLoginingGuest(true);   // keep the home page's own login out of the way
    app.server().answerStatus(QpApiUser::kGetUserInfo.path(), 200, {});
    app.advance(100);
    QVERIFY(app.waitForIdle());
    // The flag is back to false and the request log is empty, so only the hook's follow-ups are
    // counted below.
    app.session().setMineIsLoginingGuest(false);
    app.server().clearRequests();
    if (guest) {
        QpUtility::setLoginTokenGuest("g");
    } else {
        QpUtility::setUserName("u");
        QpUtility::setPassword("p");
        QpUtility::setLoginToken("t");
    }
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    app.server().answerStatus(QpApiUser::kGuestSignin.path(), 200, {{"token", "g2"}});
    app.server().answerStatus(QpApiSystem::kCheckUpdate.path(), 200, {{"hasNewVersion", false}});
    // Every answer carries the exception text 服务繁忙, which 301 and 304 show as the toast.
    if (status < 0) app.server().failTransport(kFeedback);
    else app.server().answerStatus(kFeedback, status, {}, {{"exception", "服务繁忙"}});

    QList<QpResponse> responses;
    QList<bool> errors;
    QpNetworking::instance()->POST(kFeedback, {}, [&](const QpResponse& r, const QpError& e) {
        responses << r;
        errors << bool(e);
    });
    QVERIFY(QTest::qWaitFor([&] { return !responses.isEmpty(); }, 5000));
    // Only a transport failure reports an error to the caller. The handled flag comes from the
    // hook and is checked per row.
    QCOMPARE(responses.first().handled(), flagged);
    QCOMPARE(errors.first(), status < 0);
    QCOMPARE(QpTestUi::lastToast(), toast);

    // Follow-up logins start 100 ms later, as the home page's login does, so the clock is advanced
    // before they are compared.
    app.advance(100);
    QVERIFY(app.waitForIdle());
    QCOMPARE(QpTestUi::topAlert() ? QpTestUi::topAlert()->message() : QString(), alert);
    QStringList paths = flowPaths(app.server().requestedPaths());
    // The feedback call itself is removed, leaving only the hook's follow-ups.
    paths.removeAll(kFeedback);
    QCOMPARE(paths, followUps);
    if (status == 302 && !guest) QCOMPARE(topScreenName(frame), u"QpLoginSiginViewController"_s);
    if (status == 305) QCOMPARE(topScreenName(frame), u"MainPageViewController"_s);
    // The 306 prompt keeps the guest token "g"; the guest's data is not cleared.
    if (status == 306) QVERIFY(QpUtility::getLoginTokenGuest() == "g");   // a guest keeps its data
}

void TestSessionFlow::statusHookLeavesUnknownMoneyOutcomes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("toast");
    // The QR-code payment stands for a call that moves money.
    const QString money = QpApiPay::kQrcodePay.path();
    // When the money call was sent and got no usable answer (cut after the send, the 60 s
    // deadline, or a 504), no toast is shown. A refused connection or a 500 still toasts, as does
    // a cut on an ordinary call.
    QTest::newRow("money call, cut after the send") << money << "cut" << "";
    QTest::newRow("money call, no answer in 60 s") << money << "deadline" << "";
    QTest::newRow("money call, gateway without an answer") << money << "504" << "";
    QTest::newRow("money call, connection refused") << money << "refused" << "未能连接到服务器";
    QTest::newRow("money call, server error") << money << "500" << "未能连接到服务器";
    QTest::newRow("other call, cut after the send") << kFeedback << "cut" << "未能连接到服务器";
}

// A call that moves money, went out and got no answer is left to its screen, which tells the user the
// outcome is unknown; every other failure still gets "could not connect".
void TestSessionFlow::statusHookLeavesUnknownMoneyOutcomes() {
    QFETCH(QString, path);
    QFETCH(QString, how);
    QFETCH(QString, toast);
    QpTestApp app;
    if (how == u"refused") {
        // Points every server at a closed port, so the connection is refused. closedPort returns 0
        // when it finds none.
        const quint16 port = QpTestApp::closedPort();
        QVERIFY(port);
        QpTestApp::pointServersAt(port);
    } else if (how == u"cut") {
        app.server().failTransport(path);
    } else if (how == u"deadline") {
        // Holds the answer; the deadline case is fired below by the clock.
        app.server().holdStatus(path, 200);
    } else {
        // The remaining rows answer with the row's status code, 504 or 500.
        app.server().answerJson(path, {}, how.toInt());
    }
    QList<bool> errors;
    QpNetworking::instance()->POST(path, {{"amount", 1}}, [&](const QpResponse&, const QpError& e) { errors << bool(e); });
    if (how == u"deadline") {
        QVERIFY(app.server().waitForRequests(1, 5000, path));
        // Once the request has reached the server, advancing 60000 ms on the manual clock runs out
        // the call's deadline.
        app.advance(60000);
    }
    QVERIFY(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 5000));
    // The callback runs exactly once and reports an error in every row.
    QCOMPARE(errors, QList<bool>{true});
    QCOMPARE(QpTestUi::lastToast(), toast);
    // Releases any held answer so nothing is left pending when the app is torn down.
    app.server().releaseHeld();
}

void TestSessionFlow::failedGuestSignInCanRunAgain() {
    QpTestApp app;
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    app.server().failTransport(QpApiUser::kGuestSignin.path());
    // A guest sign-in that fails at the transport must clear the guest-logining flag. Otherwise
    // the second login, answered with "g-2", would not run and the token would not be stored.
    app.session().login(false, false, false);
    app.advance(100);
    QVERIFY(app.waitForRequests(2));
    QVERIFY(app.waitForIdle());
    QVERIFY(!app.session().mineIsLoginingGuest());
    app.server().clearScripts();
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    app.server().answerStatus(QpApiUser::kGuestSignin.path(), 200, {{"token", "g-2"}});
    app.session().login(false, false, false);
    app.advance(100);
    QVERIFY(app.waitForIdle());
    QCOMPARE(QpUtility::getLoginTokenGuest(), u"g-2"_s);
}

void TestSessionFlow::updateAlert_data() {
    QTest::addColumn<QJsonObject>("versionInfo");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("buttons");
    // An optional update with a description adds the description on a new line after the prompt.
    QTest::newRow("optional with description")
        << QJsonObject{{"versionNo", "2.1.0"}, {"appVersionDescription", "修复问题"}, {"downloadUrl", "https://d.example/a.plist?x=1&y=2"}}
        << false << "发现新版本V2.1.0，是否下载更新？\n修复问题" << QStringList{"取消", "确定"};
    // An empty versionNo switches to the generic prompt. A forced update offers only OK.
    QTest::newRow("empty version number") << QJsonObject{{"versionNo", ""}, {"appVersionDescription", "说明"}, {"downloadUrl", "https://d.example/m.plist"}}
                                          << false << "有新的版本，是否要更新到最新版本？" << QStringList{"取消", "确定"};
    QTest::newRow("forced") << QJsonObject{{"versionNo", "3.0"}, {"downloadUrl", "https://d.example/m.plist"}} << true
                            << "发现新版本V3.0，是否下载更新？" << QStringList{"确定"};
    // A forced update with a link that is not https still shows the alert, but OK then opens
    // nothing.
    QTest::newRow("forced, unsafe link") << QJsonObject{{"versionNo", "3.0"}, {"downloadUrl", "file:///etc/passwd"}} << true
                                         << "发现新版本V3.0，是否下载更新？" << QStringList{"确定"};
}

void TestSessionFlow::updateAlert() {
    QFETCH(QJsonObject, versionInfo);
    QFETCH(bool, force);
    QFETCH(QString, message);
    QFETCH(QStringList, buttons);
    QpTestApp app;
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    app.server().answerStatus(QpApiSystem::kCheckUpdate.path(), 200, {{"hasNewVersion", true}, {"isForce", force}, {"versionInfo", versionInfo}});
    QList<bool> results;
    // With quiet set to true, the callback gets true at once, without waiting for the alert to be
    // answered. The version check body is exactly {"os": 2}.
    app.delegate().checkUpdateAndService(true, [&](bool ok) { results << ok; });
    QVERIFY(QTest::qWaitFor([&] { return !results.isEmpty(); }, 5000));
    QCOMPARE(results, (QList<bool>{true}));   // at once, not after the alert
    QP_COMPARE_JSON(app.server().lastRequest(QpApiSystem::kCheckUpdate.path()).bodyObject(), (QJsonObject{{"os", 2}}));
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), u"提示"_s);
    QCOMPARE(alert->message(), message);
    QCOMPARE(alert->buttonTitles(), buttons);
    // The screenshot name is the row's tag with spaces turned into underscores.
    QpTestUi::screenshot(app.env().window(), u"session_update_%1"_s.arg(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(QpTestUi::pressAlertButton("确定"));
    const QString url = versionInfo["downloadUrl"].toString();
    // For an https link, OK opens one itms-services manifest link and exits with code 0. The
    // download address is one escaped value, so "&y=2" does not appear as its own parameter. Any
    // other link opens nothing and does not exit.
    if (url.startsWith("https")) {
        QCOMPARE(app.env().openedURLs().size(), 1);
        const QString link = app.env().openedURLs().first().toString(QUrl::FullyEncoded);
        QVERIFY(link.startsWith("itms-services:///?action=download-manifest;url=https"));
        QVERIFY(!link.contains("&y=2"));   // the address is one escaped value
        QCOMPARE(app.env().exitCodes(), (QList<int>{0}));
    } else {
        QVERIFY(app.env().openedURLs().isEmpty());
        QVERIFY(app.env().exitCodes().isEmpty());
    }
}

void TestSessionFlow::failedAddressCheckSkipsVersionCheck() {
    QpTestApp app;
    app.server().failTransport(QpApiSystem::kCheckCdn.path());
    QList<bool> results;
    // When the address check fails at the transport, the callback gets false and the version check
    // is never sent.
    app.delegate().checkUpdateAndService(false, [&](bool ok) { results << ok; });
    QVERIFY(QTest::qWaitFor([&] { return !results.isEmpty(); }, 5000));
    QCOMPARE(results, (QList<bool>{false}));
    QVERIFY(app.server().requests(QpApiSystem::kCheckUpdate.path()).isEmpty());

    // Current version, not quiet: "当前已经是最新版本".
    app.server().clearScripts();
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    app.server().answerStatus(QpApiSystem::kCheckUpdate.path(), 200, {{"hasNewVersion", false}});
    results.clear();
    app.delegate().checkUpdateAndService(false, [&](bool ok) { results << ok; });
    QVERIFY(QTest::qWaitFor([&] { return !results.isEmpty(); }, 5000));
    QCOMPARE(results, (QList<bool>{true}));
    // When quiet is false and there is no new version, the toast says the app is already up to
    // date and the callback gets true.
    QCOMPARE(QpTestUi::lastToast(), u"当前已经是最新版本"_s);
}

void TestSessionFlow::addressListStoredOnlyFromSuccess() {
    QpTestApp app;
    const QVariant before = QpUserDefaults::standard().objectForKey(QpSetting::kStoredListKey);
    const QJsonObject list{{"updateFlag", true},
                           {"verNo", 9},
                           {"cdnList", QJsonArray{QJsonObject{{"name", "app"}, {"address", "elsewhere.example"}, {"port", 80}}}}};
    // A 303 answer carrying a full list leaves the stored address list exactly as it was before.
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 303, list);
    QList<bool> results;
    app.session().checkCDNWithBlock([&](bool ok) { results << ok; });
    QVERIFY(QTest::qWaitFor([&] { return !results.isEmpty(); }, 5000));
    QCOMPARE(QpUserDefaults::standard().objectForKey(QpSetting::kStoredListKey), before);

    app.server().clearScripts();
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, list);
    results.clear();
    app.session().checkCDNWithBlock([&](bool ok) { results << ok; });
    QVERIFY(QTest::qWaitFor([&] { return !results.isEmpty(); }, 5000));
    QCOMPARE(results, (QList<bool>{true}));
    QCOMPARE(QpSetting::getCDNVer().toInt(), 9);
    QCOMPARE(QpNetworking::instance()->baseUrl(), u"http://elsewhere.example:80/"_s);
}

void TestSessionFlow::summaryMerge() {
    QpTestApp app;
    QpUtility::setUserId("77");
    app.server().answerStatus(QpApiUser::kGetSummaryReport.path(), 200,
                              {{"favoriteSummary", QJsonObject{{"favoriteProductCount", 3}}},
                               {"messageSummary", QJsonObject{{"newMessageCount", 2}}},
                               {"orderSummary", QJsonObject{{"waitPayOrderCount", 1}}}});
    QList<bool> results;
    // The flags after the callback choose the summaries to include: true, false, true, true gives
    // favorite 1, cart 0, message 1 and order 1 in the body. With no report cached yet, the call
    // returns nothing at once.
    QVERIFY(!app.session().getSumaryReport(true, [&](bool ok) { results << ok; }, true, false, true, true));
    QVERIFY(QTest::qWaitFor([&] { return !results.isEmpty(); }, 5000));
    const QJsonObject body = app.server().lastRequest(QpApiUser::kGetSummaryReport.path()).bodyObject();
    QCOMPARE(body["containsFavoriteSummary"].toInt(), 1);
    QCOMPARE(body["containsShoppingCartSummary"].toInt(), 0);
    QCOMPARE(body["containsMessageSummary"].toInt(), 1);
    QCOMPARE(body["containsOrderSummary"].toInt(), 1);
    QCOMPARE(body["cTimeLong"].toInteger(), 0);
    QCOMPARE(body["os"].toString(), u"2"_s);
    QVERIFY(body.contains("deviceId"));
    QCOMPARE(app.session().mineSumaryReport()->messageSummary->newMessageCount, 2);

    // A later answer without orderSummary keeps the cached order counts.
    app.server().clearScripts();
    app.server().answerStatus(QpApiUser::kGetSummaryReport.path(), 200, {{"messageSummary", QJsonObject{{"newMessageCount", 5}}}});
    results.clear();
    // This time the cached report comes back at once. The answer updates messageSummary to 5,
    // while the orderSummary it leaves out stays in the cache, and privatesSummary is present as
    // well.
    const auto cached = app.session().getSumaryReport(true, [&](bool ok) { results << ok; }, false, false, true, false);
    QVERIFY(cached);   // the cached report comes back at once
    QVERIFY(QTest::qWaitFor([&] { return !results.isEmpty(); }, 5000));
    const auto& report = *app.session().mineSumaryReport();
    QCOMPARE(report.messageSummary->newMessageCount, 5);
    QVERIFY(report.orderSummary);
    QVERIFY(report.privatesSummary);

    // Without update: no request, no completion.
    const int before = app.server().requests().size();
    bool called = false;
    // With update false, nothing is sent and the callback never runs.
    app.session().getSumaryReport(false, [&](bool) { called = true; }, true, true, true, true);
    QVERIFY(app.waitForIdle());
    QCOMPARE(app.server().requests().size(), before);
    QVERIFY(!called);

    // A failed answer keeps the cache and reports NO.
    app.server().clearScripts();
    app.server().failTransport(QpApiUser::kGetSummaryReport.path());
    results.clear();
    // A failed request reports false and keeps the cached count of 5.
    app.session().getSumaryReport(true, [&](bool ok) { results << ok; }, true, true, true, true);
    QVERIFY(QTest::qWaitFor([&] { return !results.isEmpty(); }, 5000));
    QCOMPARE(results, (QList<bool>{false}));
    QCOMPARE(app.session().mineSumaryReport()->messageSummary->newMessageCount, 5);
}

void TestSessionFlow::systemCache_data() {
    // The merchants column is -1 when there is no merchant list at all. The two answered types
    // plus the all-categories entry make 3. After a failure both lists hold only their first
    // entry. Products get an all-categories entry with id -1 in every mode.
    QTest::addColumn<int>("mode");   // 0 full answer, 1 failure, 2 answer without merchant types
    QTest::addColumn<int>("merchants");
    QTest::addColumn<int>("products");
    QTest::addColumn<bool>("timeStored");
    QTest::newRow("answer") << 0 << 3 << 2 << true;
    QTest::newRow("failure") << 1 << 1 << 1 << false;
    QTest::newRow("no merchant types") << 2 << -1 << 2 << true;
}

void TestSessionFlow::systemCache() {
    QFETCH(int, mode);
    QFETCH(int, merchants);
    QFETCH(int, products);
    QFETCH(bool, timeStored);
    QpTestApp app;
    const QJsonArray types{QJsonObject{{"merchantTypeId", 5}, {"name", "美食"}}, QJsonObject{{"merchantTypeId", 6}, {"name", "丽人"}}};
    const QJsonArray categories{QJsonObject{{"productCategoryId", 9}, {"name", "数码"}}};
    if (mode == 0) app.server().answerStatus(QpApiSystem::kGetSystemCache.path(), 200, {{"merchantTypeList", types}, {"productCategoryList", categories}});
    if (mode == 1) app.server().failTransport(QpApiSystem::kGetSystemCache.path());
    if (mode == 2) app.server().answerStatus(QpApiSystem::kGetSystemCache.path(), 200, {{"productCategoryList", categories}});
    // The request goes out 500 ms after requestSysCache: nothing at 499 ms, one request at 500 ms.
    app.session().requestSysCache();
    app.advance(499);
    QVERIFY(app.server().requests().isEmpty());
    app.advance(1);
    QVERIFY(app.waitForRequests(1, QpApiSystem::kGetSystemCache.path()));
    QVERIFY(app.waitForIdle());
    const auto& m = app.session().merchantCategoryList();
    const auto& p = app.session().productCategoryList();
    QCOMPARE(m.has() ? int(m.size()) : -1, merchants);
    QCOMPARE(int(p.size()), products);
    if (m.has()) {
        QCOMPARE(m.at(0).name.toString(), u"全部分类"_s);
        QCOMPARE(m.at(0).merchantTypeId.toInt(), 0);
    }
    QCOMPARE(p.at(0).name.toString(), u"全部分类"_s);
    QCOMPARE(p.at(0).productCategoryId.toInt(), -1);
    // The sync time is stored only after an answer, and its value is in seconds, nowMs / 1000 on
    // the manual clock.
    QCOMPARE(QpUserDefaults::standard().contains(QpSession::kSysCacheSyncTimeKey), timeStored);
    if (timeStored)
        QCOMPARE(QpUserDefaults::standard().integerForKey(QpSession::kSysCacheSyncTimeKey), QpClock::nowMs() / 1000);
}

void TestSessionFlow::tabsHideShowAndHome() {
    QpTestApp app;
    FrameWorkViewController* frame = app.showFrame();
    QCOMPARE(FrameWorkViewController::sharedInstance(), frame);
    QCOMPARE(frame->nvArray().size(), 4);
    QpTabBarView* bar = frame->tabBar();
    // The selected home tab shows its _sel icon and the title colour (228, 57, 48); an unselected
    // tab uses (149, 149, 149).
    QCOMPARE(bar->shownImageName(0), u"ic_home_sel"_s);
    QCOMPARE(bar->shownTitleColor(0), QColor(228, 57, 48));
    QCOMPARE(bar->shownTitleColor(2), QColor(149, 149, 149));
    QpTestUi::screenshot(app.env().window(), "frame_home_tab");

    // Clicking the third tab makes the cart stack current and visible and hides the home stack.
    QTest::mouseClick(bar->viewArray().at(2), Qt::LeftButton);
    QCOMPARE(bar->selectedIndex(), 2);
    QCOMPARE(frame->getNavigationController(), frame->cartNv());
    QVERIFY(frame->cartNv()->isVisible());
    QVERIFY(!frame->mainPageNv()->isVisible());
    QCOMPARE(bar->shownImageName(2), u"ic_shoppingcart_sel"_s);
    QpTestUi::screenshot(app.env().window(), "frame_cart_tab");

    frame->cartNv()->pushViewController(new QpViewController, false);
    frame->hideTabBar();
    QVERIFY(!bar->isVisible());
    // Hiding the bar keeps its geometry, 49 px tall at the bottom of the frame, so showing it
    // again restores it in place.
    QCOMPARE(bar->geometry(), QRect(0, frame->height() - 49, frame->width(), 49));
    frame->showTabBar();
    QVERIFY(bar->isVisible());

    // toHomePage pops the cart stack to its root without animation, selects tab 0 and shows the
    // home stack.
    app.session().toHomePage();
    QCOMPARE(frame->cartNv()->viewControllers().size(), 1);
    QVERIFY(!frame->cartNv()->lastTransitionAnimated());
    QCOMPARE(bar->selectedIndex(), 0);
    QVERIFY(frame->mainPageNv()->isVisible());
}

void TestSessionFlow::scanButtonWithoutCamera() {
    QpTestApp app;
    // The camera override is off, so the centre button shows the no-camera alert with only OK. No
    // screen is pushed, and the zbar service's innerProcess is set.
    QpCaptureDevice::setAvailableForTesting(false);
    FrameWorkViewController* frame = app.showFrame();
    QTest::mouseClick(frame->tabBar()->centerButton(), Qt::LeftButton);
    QVERIFY(QpTestUi::topAlert());
    QCOMPARE(QpTestUi::topAlert()->title(), u"提示"_s);
    QCOMPARE(QpTestUi::topAlert()->message(), u"没有摄像头或摄像头不可用"_s);
    QCOMPARE(QpTestUi::topAlert()->buttonTitles(), (QStringList{"确定"}));
    QCOMPARE(frame->getNavigationController()->viewControllers().size(), 1);
    QVERIFY(frame->zbar()->innerProcess());
    QVERIFY(QpTestUi::pressAlertButton("确定"));

    QpCaptureDevice::setAvailableForTesting(true);
    QTest::mouseClick(frame->tabBar()->centerButton(), Qt::LeftButton);
    // With the camera available, the same button pushes the reader screen with innerProcess true.
    // Passing std::nullopt afterwards removes the override for later tests.
    QVERIFY(QpScreenHasName(frame->getNavigationController()->topViewController(), QpScreens::ZbarReader));
    QCOMPARE(frame->getNavigationController()->topViewController()->property("innerProcess").toBool(), true);
    QpCaptureDevice::setAvailableForTesting(std::nullopt);
}

void TestSessionFlow::scanWithoutFrameMakesNoScreen() {
    QpTestApp app;
    QpCaptureDevice::setAvailableForTesting(true);
    // Built with nullptr, startScan has nothing to show a scanner on, so it makes none even though
    // the camera is available.
    std::unique_ptr<QpZbarService> service(QpZbarService::initZbarService(nullptr));
    service->startScan();
    QVERIFY(!service->scanner());   // nothing to show it on: nothing made, nothing left behind
    QpCaptureDevice::setAvailableForTesting(std::nullopt);
}

void TestSessionFlow::keysOpenNothing_data() {
    QTest::addColumn<bool>("covered");
    QTest::newRow("home page") << false;
    QTest::newRow("covered tab") << true;
}

// Space and Return outside a text field press no bar button: the scanner does not open (here: no camera
// alert or toast), no screen is pushed or popped and the tab stays, on a tab's root and under a screen
// that covers the tab.
void TestSessionFlow::keysOpenNothing() {
    QFETCH(bool, covered);
    QpTestApp app;
    QpCaptureDevice::setAvailableForTesting(false);
    FrameWorkViewController* frame = app.showFrame();
    QVERIFY(QpTestUi::activateKeyWindow());   // as at launch
    QpNavigationController* nav = frame->getNavigationController();
    if (covered) {
        nav->pushViewController(new QpViewController, false);
        frame->hideTabBar();
    }
    // The stack is copied before the keys are pressed, so any push or pop shows up in the
    // comparison.
    const QList<QpViewController*> stack = nav->viewControllers();
    // Space, Return and Space are pressed while the key window is active.
    QpTestUi::pressKeys({Qt::Key_Space, Qt::Key_Return, Qt::Key_Space});
    QVERIFY(!QpTestUi::topAlert());
    QVERIFY(QpTestUi::lastToast() != u"没有摄像头或摄像头不可用"_s);
    QCOMPARE(frame->getNavigationController(), nav);
    QCOMPARE(nav->viewControllers(), stack);
    QCOMPARE(frame->tabBar()->selectedIndex(), 0);
    QpCaptureDevice::setAvailableForTesting(std::nullopt);
}

QTEST_MAIN(TestSessionFlow)
#include "tst_session_flow.moc"
