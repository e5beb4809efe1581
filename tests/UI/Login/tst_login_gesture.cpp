// The gesture pattern screen driven with real mouse drags in the application against the fake server:
// setting, changing and unlocking, and what it leaves stored.
#include "FrameWorkViewController.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpGestureLockView.h"
#include "QpGesturePatternStore.h"
#include "QpLabel.h"
#include "QpLog.h"
#include "QpLoginGestureViewController.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpScreenLookup.h"
#include "QpSession.h"
#include "QpSessionToken.h"
#include "QpTabBarView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// The stored pattern the unlock tests draw; each digit names a circle from 1 to 9, located through
// centerOf.
const QString kPattern = u"1235"_s;

// The object name of the top screen, or an empty string when the stack has none.
QString topName(FrameWorkViewController* frame) {
    QpViewController* top = frame->getNavigationController()->topViewController();
    return top ? top->objectName() : QString();
}

// A drag through the points of `drawing` with the mouse: press on the first, moves over the others,
// release on the last.
void draw(QpGestureLockView* view, const QString& drawing) {
    QList<QPoint> points;
    // digitValue turns each character into the circle number passed to centerOf.
    for (const QChar c : drawing) points << view->centerOf(c.digitValue()).toPoint();
    QTest::mousePress(view, Qt::LeftButton, {}, points.first());
    for (int i = 1; i < points.size(); ++i) {
        // Each segment passes through its midpoint before reaching the next circle, so the drag
        // moves in two steps instead of jumping.
        QTest::mouseMove(view, (points.at(i - 1) + points.at(i)) / 2);
        QTest::mouseMove(view, points.at(i));
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, points.last());
}
}  // namespace

// Each test gets a fresh application from init with the version check, guest sign-in and user info
// answered. The frame is shown lazily by push or directly by startWithPattern. Log lines are
// recorded for the leak check in setPattern.
class TestLoginGesture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void setPattern_data();
    void setPattern();
    void startsClean();
    void skipStoresNothing();
    void changeModeClose();
    void unlockMisses();
    void unlockButtons_data();
    void unlockButtons();
    void noUserTokenAfterSignOut_data();
    void noUserTokenAfterSignOut();
    void unlockCoversTheWindow();
    void avatarIsRound();
    void backSwipeOffWhileShown_data();
    void backSwipeOffWhileShown();
    void screenshots();

private:
    void signInAs();
    QpLoginGestureViewController* push(int type);
    FrameWorkViewController* startWithPattern();
    std::unique_ptr<QpTestApp> m_app;
    FrameWorkViewController* m_frame = nullptr;
    QStringList m_logLines;
};

void TestLoginGesture::init() {
    m_app = std::make_unique<QpTestApp>();
    // A 375 by 667 window for every test.
    m_app->env().window()->resize(375, 667);
    m_app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{u"updateFlag"_s, false}});
    m_app->server().answerStatus(QpApiUser::kGuestSignin.path(), 200,
                                 {{u"token"_s, u"guest-1"_s}, {u"user"_s, QJsonObject{{u"userId"_s, 7}}}});
    m_app->server().answerStatus(QpApiUser::kGetUserInfo.path(), 200,
                                 {{u"user"_s, QJsonObject{{u"userId"_s, 42}, {u"fullName"_s, u"林晓雨"_s}}}});
    m_logLines.clear();
    // Every log line is kept, so setPattern can check that no drawing appears in any of them.
    QpLog::setRecorder([this](int, const QString& line) { m_logLines << line; });
}

void TestLoginGesture::cleanup() {
    // The recorder captures this, so it is cleared before the application goes.
    QpLog::setRecorder({});
    m_app.reset();
    m_frame = nullptr;
}

// Stores a user name, password and user token, so the application starts as a signed-in user
// without a request.
void TestLoginGesture::signInAs() {
    QpUtility::setUserName(u"13800000000"_s);
    QpUtility::setPassword(u"demo1234"_s);
    QpSessionToken::setLoginToken(u"tok-1"_s);
}

// Type 2 opens the screen for setting a pattern and type 3 for changing it, as the data rows show.
// The frame is shown once, with 100 ms and an idle wait for the home page's first requests. The
// logging-in flag is set before each push.
QpLoginGestureViewController* TestLoginGesture::push(int type) {
    if (!m_frame) {
        m_frame = m_app->showFrame();
        m_app->advance(100);
        m_app->waitForIdle();
    }
    QpSession::instance()->setMineIsLoginingUser(true);
    auto* screen = qobject_cast<QpLoginGestureViewController*>(
        QpPushScreen(m_frame->getNavigationController(), QpScreens::LoginGesture, {{u"type"_s, type}}, false));
    QCoreApplication::processEvents();
    return screen;
}

// A registered user with a token and a stored pattern: the start shows the unlock screen over the window.
FrameWorkViewController* TestLoginGesture::startWithPattern() {
    // After the home page settles, one more second lets the unlock screen come up over the frame,
    // where the tests find it as the presented controller.
    signInAs();
    QpGesturePatternStore::instance().set(kPattern);
    m_frame = m_app->showFrame();
    m_app->advance(100);
    m_app->waitForIdle();
    m_app->advance(1000);
    return m_frame;
}

void TestLoginGesture::setPattern_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("drawings");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("stored");
    // A short first drawing gives the minimum message and keeps nothing. 1235 is then kept as the
    // first drawing. A short second drawing counts as a mismatch, 1236 also mismatches, and 1235
    // again stores the pattern.
    QTest::newRow("set: short, first, short, other, same")
        << 2 << QStringList{u"123"_s, u"1235"_s, u"12"_s, u"1236"_s, u"1235"_s}
        << QStringList{u"最少连接4个点，请重新输入"_s, u"再次绘制解锁图案"_s, u"与上次绘制不一致，请重新绘制"_s,
                       u"与上次绘制不一致，请重新绘制"_s, u"设置成功"_s}
        << true;
    QTest::newRow("change: four points twice") << 3 << QStringList{u"7412"_s, u"7412"_s}
                                               << QStringList{u"再次绘制解锁图案"_s, u"设置成功"_s} << true;
    // Nine points is accepted as a first drawing; the mismatch leaves nothing stored and the
    // screen on top.
    QTest::newRow("set: nine points, then a mismatch") << 2 << QStringList{u"123654789"_s, u"12365478"_s}
                                                       << QStringList{u"再次绘制解锁图案"_s, u"与上次绘制不一致，请重新绘制"_s}
                                                       << false;
}

void TestLoginGesture::setPattern() {
    QFETCH(int, type);
    QFETCH(QStringList, drawings);
    QFETCH(QStringList, messages);
    QFETCH(bool, stored);
    signInAs();
    QpGesturePatternStore::instance().remove();
    // QPointer, since a stored pattern pops the screen and it may be deleted during the loop.
    QPointer<QpLoginGestureViewController> screen = push(type);
    QVERIFY(screen);
    QCOMPARE(screen->ibMessageLabel()->text(), u"绘制解锁图案"_s);
    QVERIFY(screen->ibViewSettingInfo()->isVisible());
    QVERIFY(!screen->ibViewLoginInfo()->isVisible());
    // Skip shows only when setting and Close only when changing; the unlock buttons stay hidden in
    // both.
    QCOMPARE(screen->ibSkip()->isVisible(), type == 2);
    QCOMPARE(screen->ibClose()->isVisible(), type == 3);
    QVERIFY(!screen->ibForget()->isVisible() && !screen->ibSwitch()->isVisible());
    QVERIFY(m_frame->getNavigationController()->isNavigationBarHidden());
    for (int i = 0; i < drawings.size(); ++i) {
        QVERIFY(screen);
        draw(screen->ibLockView(), drawings.at(i));
        QCOMPARE(screen->ibMessageLabel()->text(), messages.at(i));
        if (messages.at(i) == u"再次绘制解锁图案"_s) {
            // The preview lights the points of the first drawing.
            const QList<bool> lit = screen->circleInfo();
            for (int n = 1; n <= 9; ++n) QCOMPARE(lit.at(n - 1), drawings.at(i).contains(QChar(u'0' + n)));
        }
    }
    // Lets the pop after success finish.
    m_app->advance(1000);
    QpGesturePatternStore& store = QpGesturePatternStore::instance();
    QCOMPARE(store.present(), stored);
    if (stored) {
        QVERIFY(store.matches(drawings.last()));
        QVERIFY(!store.matches(u"1236"_s));
        QCOMPARE(topName(m_frame), u"MainPageViewController"_s);   // popped
    } else {
        QCOMPARE(topName(m_frame), u"QpLoginGestureViewController"_s);
    }
    // No drawing in the clear: not in the user-defaults file (UTF-8 or UTF-16), not in any log line.
    QFile defaults(QpUserDefaults::standard().filePath());
    const QByteArray file = defaults.open(QIODevice::ReadOnly) ? defaults.readAll() : QByteArray();
    for (const QString& drawing : drawings) {
        if (drawing.size() < 4) continue;
        QVERIFY2(!file.contains(drawing.toUtf8()), qPrintable(drawing));
        // utf16() gives two bytes per character, hence size × 2.
        QVERIFY2(!file.contains(QByteArray(reinterpret_cast<const char*>(drawing.utf16()), drawing.size() * 2)),
                 qPrintable(drawing));
        for (const QString& line : std::as_const(m_logLines)) QVERIFY2(!line.contains(drawing), qPrintable(line));
    }
    // Neither the final drawing nor the first drawing is kept under its defaults key.
    QVERIFY(!QpUserDefaults::standard().contains(QpGesturePatternStore::kGestureFinalSaveKey));
    QVERIFY(!QpUserDefaults::standard().contains(QpGesturePatternStore::kGestureOneSaveKey));
}

// A first drawing left by an interrupted attempt is dropped when the screen loads again.
void TestLoginGesture::startsClean() {
    signInAs();
    QPointer<QpLoginGestureViewController> screen = push(2);
    draw(screen->ibLockView(), u"1478"_s);
    // One drawing on the set screen leaves a first drawing in the store.
    QVERIFY(QpGesturePatternStore::instance().hasFirst());
    m_frame->getNavigationController()->popViewController(false);
    m_app->advance(1000);
    screen = push(3);
    // Loading the screen again, here in change mode, drops it.
    QVERIFY(!QpGesturePatternStore::instance().hasFirst());
    draw(screen->ibLockView(), u"123"_s);   // short again: the minimum message, not a mismatch
    QCOMPARE(screen->ibMessageLabel()->text(), u"最少连接4个点，请重新输入"_s);
}

void TestLoginGesture::skipStoresNothing() {
    signInAs();
    QpGesturePatternStore::instance().remove();
    QPointer<QpLoginGestureViewController> screen = push(2);
    draw(screen->ibLockView(), u"1478"_s);
    // Skip after a first drawing pops to the home page, keeps neither drawing and clears the
    // logging-in flag.
    QTest::mouseClick(screen->ibSkip(), Qt::LeftButton);
    m_app->advance(1000);
    QCOMPARE(topName(m_frame), u"MainPageViewController"_s);
    QVERIFY(!QpGesturePatternStore::instance().present());
    QVERIFY(!QpGesturePatternStore::instance().hasFirst());
    QVERIFY(!QpSession::instance()->mineIsLoginingUser());
}

void TestLoginGesture::changeModeClose() {
    signInAs();
    QpGesturePatternStore::instance().set(kPattern);
    QPointer<QpLoginGestureViewController> screen = push(3);
    // Close in change mode leaves without touching the stored pattern.
    QTest::mouseClick(screen->ibClose(), Qt::LeftButton);
    m_app->advance(1000);
    QCOMPARE(topName(m_frame), u"MainPageViewController"_s);
    QVERIFY(QpGesturePatternStore::instance().matches(kPattern));   // the old pattern stays
}

// Five misses count down to 0, then the user is signed out as by Forget.
void TestLoginGesture::unlockMisses() {
    startWithPattern();
    auto* screen = qobject_cast<QpLoginGestureViewController*>(m_frame->presentedViewController());
    QVERIFY(screen);
    // The message starts as a single space, and the name is masked to its first three and last
    // four digits.
    QCOMPARE(screen->ibMessageLabel()->text(), u" "_s);
    QCOMPARE(screen->ibUserName()->text(), u"138****0000"_s);
    QVERIFY(screen->ibViewLoginInfo()->isVisible() && !screen->ibViewSettingInfo()->isVisible());
    QVERIFY(screen->ibForget()->isVisible() && screen->ibSwitch()->isVisible());
    QVERIFY(!screen->ibClose()->isVisible() && !screen->ibSkip()->isVisible());
    QPointer<QpLoginGestureViewController> guard(screen);
    // Wrong drawings of any length count as misses here, unlike setting, where short ones are
    // refused.
    const QStringList wrong{u"12"_s, u"1236"_s, u"987"_s, u"14789"_s};
    // left goes from 4 to 1; the message and retryCount both show the misses remaining.
    for (int left = 4; left >= 1; --left) {
        draw(screen->ibLockView(), wrong.at(4 - left));   // any length is compared
        QCOMPARE(screen->ibMessageLabel()->text(), u"密码错误，您还可以输入%1次"_s.arg(left));
        QCOMPARE(screen->retryCount(), left);
    }
    // A one-point fifth miss brings the count to 0 and signs the user out.
    draw(screen->ibLockView(), u"5"_s);
    m_app->advance(1000);
    // The screen may already be deleted, so the guard is checked before isVisible.
    QVERIFY(!guard || !guard->isVisible());
    QVERIFY(!QpGesturePatternStore::instance().present());
    QCOMPARE(QpUtility::getPassword(), QString());
    QCOMPARE(QpUtility::getLoginToken(), QString());
    QCOMPARE(topName(m_frame), u"QpLoginSiginViewController"_s);
    // The sign-in screen is asked to set a pattern again, as Forget does.
    QCOMPARE(m_frame->getNavigationController()->topViewController()->property("needSetGestrue").toBool(), true);
    QVERIFY(!m_frame->presentedViewController());
}

void TestLoginGesture::unlockButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("needSetGestrue");
    // Forget asks the sign-in screen to set a new pattern; switching account does not.
    QTest::newRow("forget") << u"ibForget"_s << true;
    QTest::newRow("switch account") << u"ibSwitch"_s << false;
}

void TestLoginGesture::unlockButtons() {
    QFETCH(QString, button);
    QFETCH(bool, needSetGestrue);
    startWithPattern();
    auto* screen = qobject_cast<QpLoginGestureViewController*>(m_frame->presentedViewController());
    QVERIFY(screen);
    // Found by object name, which the row supplies.
    QTest::mouseClick(screen->findChild<QpButton*>(button), Qt::LeftButton);
    m_app->advance(1000);
    QVERIFY(!m_frame->presentedViewController());
    QVERIFY(!QpGesturePatternStore::instance().present());
    QCOMPARE(QpUtility::getPassword(), QString());
    QCOMPARE(QpUtility::getLoginToken(), QString());
    // The network header now carries the guest token.
    QCOMPARE(QpNetworking::instance()->header()[u"token"_s].toString(), QpUtility::getLoginTokenGuest());
    QCOMPARE(topName(m_frame), u"QpLoginSiginViewController"_s);
    QCOMPARE(m_frame->getNavigationController()->topViewController()->property("needSetGestrue").toBool(), needSetGestrue);
    QVERIFY(QpSession::instance()->mineIsLoginingUser());   // the sign-in screen is up now
}

void TestLoginGesture::noUserTokenAfterSignOut_data() {
    QTest::addColumn<QString>("way");   // the fifth miss, or a button
    QTest::newRow("lock-out") << u"fifth miss"_s;
    QTest::newRow("forget") << u"ibForget"_s;
    QTest::newRow("switch account") << u"ibSwitch"_s;
}

// Whatever the screen's going shows (the home page asks for its summary) goes out without the token of
// the user who was signed out.
void TestLoginGesture::noUserTokenAfterSignOut() {
    QFETCH(QString, way);
    startWithPattern();
    auto* screen = qobject_cast<QpLoginGestureViewController*>(m_frame->presentedViewController());
    QVERIFY(screen);
    if (way == u"fifth miss"_s)
        for (const QString& wrong : {u"1236"_s, u"987"_s, u"14789"_s, u"12"_s}) draw(screen->ibLockView(), wrong);
    QVERIFY(m_app->waitForIdle());
    // Only what follows the sign-out step is recorded.
    m_app->server().clearRequests();
    if (way == u"fifth miss"_s) draw(screen->ibLockView(), u"5"_s);
    else QTest::mouseClick(screen->findChild<QpButton*>(way), Qt::LeftButton);
    // Three rounds of clock and idle wait let the pop, the sign-in screen and the home page's
    // requests finish.
    for (int i = 0; i < 3; ++i) {
        m_app->advance(1000);
        QVERIFY(m_app->waitForIdle());
    }
    QCOMPARE(topName(m_frame), u"QpLoginSiginViewController"_s);
    const QList<QpRecordedRequest> sent = m_app->server().requests();
    // The home page's summary request must be among them, so the token check below covers a real
    // request.
    QVERIFY(m_app->server().requestedPaths().contains(QpApiUser::kGetSummaryReport.path()));
    // None of them carries the signed-out user's token.
    for (const QpRecordedRequest& request : sent)
        QVERIFY2(request.head().value(u"token"_s).toString() != u"tok-1"_s, qPrintable(request.path));
}

// While the unlock screen is up, taps on a tab or the scan button reach nothing under it; a match
// dismisses it.
void TestLoginGesture::unlockCoversTheWindow() {
    startWithPattern();
    auto* screen = qobject_cast<QpLoginGestureViewController*>(m_frame->presentedViewController());
    QVERIFY(screen);
    QVERIFY(QpSession::instance()->mineIsLoginingUser());
    QWidget* window = m_app->env().window();
    // The unlock screen spans the whole window.
    QCOMPARE(screen->geometry(), window->rect());
    QpTabBarView* bar = m_frame->tabBar();
    const QList<QWidget*> items = bar->viewArray();
    // Clicks go to the window handle at the item's window position, so they reach whatever widget
    // is topmost there, here the unlock screen.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, items.at(2)->mapTo(window, items.at(2)->rect().center()));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      bar->centerButton()->mapTo(window, bar->centerButton()->rect().center()));
    m_app->advance(1000);
    // Neither the tab nor the scan button reacted: tab 0 stays selected and the home page stays on
    // top.
    QCOMPARE(bar->selectedIndex(), 0);
    QCOMPARE(topName(m_frame), u"MainPageViewController"_s);
    QCOMPARE(m_frame->presentedViewController(), screen);
    QpTestUi::screenshot(window, u"login_gesture_unlock"_s);
    QP_VERIFY_SHOWN_TEXTS(window);

    // The stored pattern dismisses the screen, clears the flag and keeps both the pattern and the
    // user token.
    draw(screen->ibLockView(), kPattern);
    m_app->advance(1000);
    QVERIFY(!m_frame->presentedViewController());
    QVERIFY(!QpSession::instance()->mineIsLoginingUser());
    QVERIFY(QpGesturePatternStore::instance().present());
    QCOMPARE(QpUtility::getLoginToken(), u"tok-1"_s);
}

// The user's photo over the pattern shows round, as on every screen that shows it.
void TestLoginGesture::avatarIsRound() {
    startWithPattern();
    auto* screen = qobject_cast<QpLoginGestureViewController*>(m_frame->presentedViewController());
    QVERIFY(screen);
    QVERIFY(QpTestUi::showsPhotoRound(screen->ibHeader()));
}

void TestLoginGesture::backSwipeOffWhileShown_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("set") << 2;
    QTest::newRow("change") << 3;
}

// A drag from the left edge does not leave the screen; once it has gone, the stack swipes back again.
void TestLoginGesture::backSwipeOffWhileShown() {
    QFETCH(int, type);
    signInAs();
    m_frame = m_app->showFrame();
    m_app->advance(100);
    QVERIFY(m_app->waitForIdle());
    QpNavigationController* nav = m_frame->getNavigationController();
    // Pushed under the gesture screen, so that once it leaves, a swipe has a screen to go back
    // from.
    QpPushScreen(nav, QpScreens::MineAbout, {}, false);   // a screen to swipe back from afterwards
    QPointer<QpLoginGestureViewController> screen = push(type);
    QVERIFY(screen);
    QWidget* window = m_app->env().window();
    auto edgeDrag = [&] {
        // Presses 2 points in from the navigation view's left edge at half its height and drags to
        // x 300.
        const int y = nav->height() / 2;
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, nav->mapTo(window, QPoint(2, y)));
        for (int x : {40, 100, 200, 300})
            QTest::mouseMove(window->windowHandle(), nav->mapTo(window, QPoint(x, y)));
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, nav->mapTo(window, QPoint(300, y)));
        m_app->advance(1000);
    };
    edgeDrag();
    // The gesture screen is still on top and still alive.
    QCOMPARE(topName(m_frame), u"QpLoginGestureViewController"_s);
    QVERIFY(screen);
    // Skip when setting, Close when changing, to leave the screen.
    QTest::mouseClick(type == 2 ? screen->ibSkip() : screen->ibClose(), Qt::LeftButton);
    m_app->advance(1000);
    QCOMPARE(topName(m_frame), u"QpMineAboutViewController"_s);
    QVERIFY(!QpSession::instance()->mineIsLoginingUser());
    edgeDrag();
    // With the gesture screen gone, the same drag pops the About screen.
    QCOMPARE(topName(m_frame), u"MainPageViewController"_s);
}

// Run with QP_SCREEN_WIDTH=320 for the narrow screen.
void TestLoginGesture::screenshots() {
    signInAs();
    QPointer<QpLoginGestureViewController> screen = push(2);
    QpTestUi::screenshot(m_app->env().window(), u"login_gesture_set"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // The first drawing, then a short second one for the mismatch shot.
    draw(screen->ibLockView(), u"1235"_s);
    QpTestUi::screenshot(m_app->env().window(), u"login_gesture_set_first"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    draw(screen->ibLockView(), u"12"_s);
    QpTestUi::screenshot(m_app->env().window(), u"login_gesture_set_mismatch"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    QVERIFY(screen->ibLockView()->isVisible());
}

QTEST_MAIN(TestLoginGesture)
#include "tst_login_gesture.moc"
