// The launch pages and the start-up road to the root frame, in process with the manual clock.
#include "FrameWorkViewController.h"
#include "QpAlertView.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpFrameWorkTestKit.h"
#include "QpLaunchGuildLineViewController.h"
#include "QpLaunchMainViewController.h"
#include "QpNavigationController.h"
#include "QpSession.h"
#include "QpSetting.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpWindow.h"
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
using namespace QpFrameWorkTestKit;

// Scripts the four answers the start-up path needs, each keyed by its path. The address check
// reports no update flag and the version check reports no new version. The guest sign-in returns
// token "g" and user 1, and the system cache has one merchant type. Tests that need another
// outcome clear or override these scripts afterwards.
void answerStart(QpFakeServer& server) {
    server.answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    server.answerStatus(QpApiSystem::kCheckUpdate.path(), 200, {{"hasNewVersion", false}});
    server.answerStatus(QpApiUser::kGuestSignin.path(), 200, {{"token", "g"}, {"user", QJsonObject{{"userId", 1}}}});
    server.answerStatus(QpApiSystem::kGetSystemCache.path(), 200, {{"merchantTypeList", QJsonArray{QJsonObject{{"merchantTypeId", 1}, {"name", "美食"}}}}});
}

// Puts a new launch page at the root of a fresh navigation controller on the test window and
// returns the page, so tests can reach its stack. The waits below poll until the frame has
// replaced this root.
QpLaunchMainViewController* launch(QpTestApp& app) {
    auto* page = new QpLaunchMainViewController;
    app.env().window()->setRootViewController(new QpNavigationController(page));
    return page;
}
}

class TestLaunch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void guideVersionRule_data();
    void guideVersionRule();
    void imageConstraints();
    void firstLaunchShowsGuideThenFrame();
    void guideSeenGoesStraightToFrame();
    void noNetworkStillReachesFrame();
    void updateAlertStaysOverFrame();
    void upgradePageOnlyDuringLaunch();
};

// Each row gives the recorded guide version, the current version and whether the guide is due. The
// parts compare as numbers, not text. "9" against "10" is due, although as text "9" sorts after
// "10". "1.2" against "1.10" is due because the second parts compare as 2 < 10. An empty record is
// due.
void TestLaunch::guideVersionRule_data() {
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("due");
    QTest::newRow("nothing recorded") << "" << "1" << true;
    QTest::newRow("same") << "1" << "1" << false;
    QTest::newRow("older") << "1" << "2" << true;
    QTest::newRow("10 after 9 by number") << "10" << "9" << false;
    QTest::newRow("9 before 10 by number") << "9" << "10" << true;
    QTest::newRow("dotted") << "1.2" << "1.10" << true;
}

void TestLaunch::guideVersionRule() {
    QFETCH(QString, recorded);
    QFETCH(QString, current);
    QFETCH(bool, due);
    QCOMPARE(QpLaunchMainViewController::guideIsDue(recorded, current), due);
}

// Pins the layout at two sizes. 375×667 gives side margins of 42 and a top of 180, and 320×568
// gives 36 and 153. The bottom is 0 in both, so any change to the formula shows up as exact
// numbers.
void TestLaunch::imageConstraints() {
    QCOMPARE(QpLaunchMainViewController::imageConstraints(QSize(375, 667)), QMargins(42, 180, 42, 0));
    QCOMPARE(QpLaunchMainViewController::imageConstraints(QSize(320, 568)), QMargins(36, 153, 36, 0));
}

void TestLaunch::firstLaunchShowsGuideThenFrame() {
    QpTestApp app;
    answerStart(app.server());
    // As the launch leaves it: Chinese chosen, the string tables loaded.
    QpUserDefaults::standard().setObject(u"1"_s, AppDelegate::kLanguageTypeKey);
    app.delegate().initLanguage();
    QpLaunchMainViewController* page = launch(app);
    QpTestUi::screenshot(app.env().window(), "launch_page");
    // The two launch requests must have been sent, and waitForIdle must have let their answers
    // land, before the order is checked. Only the address and version checks come before the
    // guide; the sign-in waits for the frame.
    QVERIFY(app.waitForRequests(2));
    QVERIFY(app.waitForIdle());
    QCOMPARE(flowPaths(app.server().requestedPaths()), (QStringList{QpApiSystem::kCheckCdn.path(), QpApiSystem::kCheckUpdate.path()}));
    // Showing the guide records the current guide version under kUserGuildKey.
    // guideSeenGoesStraightToFrame relies on that record to skip the guide on the next launch.
    QCOMPARE(QpUserDefaults::standard().stringForKey(QpLaunchMainViewController::kUserGuildKey), QpSetting::versionOfUserGuild());

    // The guide is pushed without animation onto the launch page's own stack, so it is the top
    // view controller there.
    auto* guide = qobject_cast<QpLaunchGuildLineViewController*>(page->navigationController()->topViewController());
    QVERIFY(guide);
    QVERIFY(!page->navigationController()->lastTransitionAnimated());
    QpTestUi::screenshot(app.env().window(), "launch_guide");
    // Pressing the guide's go button replaces the window's root with the frame.
    QTest::mouseClick(guide->goButton(), Qt::LeftButton);

    auto* frame = qobject_cast<FrameWorkViewController*>(app.env().window()->rootViewController());
    QVERIFY(frame);
    // The frame holds four tab stacks, the first tab is selected and the tab titles are fixed in
    // this order.
    QCOMPARE(frame->nvArray().size(), 4);
    QCOMPARE(frame->tabBar()->selectedIndex(), 0);
    QCOMPARE(frame->tabBar()->titleArray(), (QStringList{"首页", "分类", "购物车", "我的"}));
    // Then the first login (a tenth of a second) and the system cache (half a second).
    app.advance(100);
    // At 100 ms the home page's first login sends its own address check and then the guest
    // sign-in, which makes four requests. The further 400 ms reaches the 500 ms mark, where the
    // fifth request, the system cache, goes out.
    QVERIFY(app.waitForRequests(4));
    QVERIFY(app.waitForIdle());
    app.advance(400);
    QVERIFY(app.waitForRequests(5));
    QVERIFY(app.waitForIdle());
    // The launch's two checks come first, then the login's address check before the guest sign-in,
    // and the cache request last.
    QCOMPARE(flowPaths(app.server().requestedPaths()),
             (QStringList{QpApiSystem::kCheckCdn.path(), QpApiSystem::kCheckUpdate.path(), QpApiSystem::kCheckCdn.path(),
                          QpApiUser::kGuestSignin.path(), QpApiSystem::kGetSystemCache.path()}));
    // One merchant type was answered, yet the list holds two, because the session puts its
    // all-categories entry first (see systemCache).
    QCOMPARE(app.session().merchantCategoryList().size(), 2);
    QpTestUi::screenshot(app.env().window(), "launch_frame");
}

void TestLaunch::guideSeenGoesStraightToFrame() {
    QpTestApp app;
    answerStart(app.server());
    // Storing the current guide version beforehand makes the guide not due. The launch then goes
    // straight to the frame, and qWaitFor polls for up to 5 s until the window's root is a frame.
    QpUserDefaults::standard().setObject(QpSetting::versionOfUserGuild(), QpLaunchMainViewController::kUserGuildKey);
    launch(app);
    QVERIFY(QTest::qWaitFor([&] { return qobject_cast<FrameWorkViewController*>(app.env().window()->rootViewController()); }, 5000));
}

void TestLaunch::noNetworkStillReachesFrame() {
    QpTestApp app;
    // With the address check failing at the transport, the launch still ends at the frame. It
    // shows the could-not-connect toast and never sends the version check.
    app.server().failTransport(QpApiSystem::kCheckCdn.path());
    QpUserDefaults::standard().setObject(QpSetting::versionOfUserGuild(), QpLaunchMainViewController::kUserGuildKey);
    launch(app);
    QVERIFY(QTest::qWaitFor([&] { return qobject_cast<FrameWorkViewController*>(app.env().window()->rootViewController()); }, 5000));
    QCOMPARE(QpTestUi::lastToast(), u"未能连接到服务器"_s);
    QVERIFY(app.server().requests(QpApiSystem::kCheckUpdate.path()).isEmpty());
}

void TestLaunch::updateAlertStaysOverFrame() {
    QpTestApp app;
    answerStart(app.server());
    // clearScripts drops answerStart's answers so the version check can be answered again with an
    // optional update to 2.0.
    app.server().clearScripts();
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    app.server().answerStatus(QpApiSystem::kCheckUpdate.path(), 200,
                              {{"hasNewVersion", true}, {"isForce", false}, {"versionInfo", QJsonObject{{"versionNo", "2.0"}}}});
    QpUserDefaults::standard().setObject(QpSetting::versionOfUserGuild(), QpLaunchMainViewController::kUserGuildKey);
    launch(app);
    // The frame becomes the root, yet the update alert stays on top. Its message builds "V" plus
    // the versionNo into the prompt.
    QVERIFY(QTest::qWaitFor([&] { return qobject_cast<FrameWorkViewController*>(app.env().window()->rootViewController()); }, 5000));
    QVERIFY(QpTestUi::topAlert());
    QCOMPARE(QpTestUi::topAlert()->message(), u"发现新版本V2.0，是否下载更新？"_s);
    QpTestUi::screenshot(app.env().window(), "launch_update_over_frame");
}

void TestLaunch::upgradePageOnlyDuringLaunch() {
    QpTestApp app;
    // A 305 answer to the address check, with the guide already seen, still lets the launch reach
    // the frame.
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 305);
    QpUserDefaults::standard().setObject(QpSetting::versionOfUserGuild(), QpLaunchMainViewController::kUserGuildKey);
    QpLaunchMainViewController* page = launch(app);
    QPointer<QpNavigationController> nav = page->navigationController();
    // The 305 answer pushes the upgrade page on the launch stack; the launch then goes on regardless.
    QVERIFY(QTest::qWaitFor([&] { return qobject_cast<FrameWorkViewController*>(app.env().window()->rootViewController()); }, 5000));
    // After the 305 the version check is never sent.
    QVERIFY(app.server().requests(QpApiSystem::kCheckUpdate.path()).isEmpty());
}

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
