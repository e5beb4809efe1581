/*
 * Tests the screen-level indicators and navigation helpers: a counted loading indicator that
 * screens share, toasts that replace one another and end after a fixed time, popping back to a
 * screen of a given class, tab bar hiding, and completions guarded by the lifetime of their
 * screen. Each test builds its own QpTestEnvironment, puts a navigation controller in its window
 * and drives screens directly. It then inspects the window's QpProgressHUD children by object name
 * ("qpLoading", "qpToast"), or reads QpHud's current indicator and QpTestUi's last toast. Time
 * moves only through QpTestEnvironment::advance, so toast lifetimes are checked to the
 * millisecond.
 */
#include "QpBaseViewController.h"
#include "QpHud.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpProgressHUD.h"
#include "QpScreenTestKit.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QtTest>

using namespace Qt::StringLiterals;

// ScreenX and ScreenY add nothing but a meta-object of their own, so popToClass can pick screens
// out by class alone.
class ScreenX : public TestScreen {
    Q_OBJECT
};
class ScreenY : public TestScreen {
    Q_OBJECT
};

namespace {
// Searches the whole widget tree under root, and a hidden indicator left in it is not counted, so
// an empty result means none is showing, not that none exists.
QList<QpProgressHUD*> visibleHuds(QWidget* root, const QString& name) {
    QList<QpProgressHUD*> out;
    for (QpProgressHUD* hud : root->findChildren<QpProgressHUD*>(name))
        if (hud->isVisible()) out.append(hud);
    return out;
}
}  // namespace

class TestScreenHud : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countedLoading_data();
    void countedLoading();
    void toastReplacementAndDuration_data();
    void toastReplacementAndDuration();
    void toastAndLoadingTogether();
    void popToClass_data();
    void popToClass();
    void tabBarHideThenShow();
    void guardedCompletionIsDroppedWithItsScreen();
    void loadingGoesWithItsScreen();
};

// Operations: "A+" / "B+" loadingShow on screen A or B, "A-" / "B-" loadingHide.
void TestScreenHud::countedLoading_data() {
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("countA");
    QTest::addColumn<int>("countB");
    // indicatorsMade is the number of distinct indicators seen as current over the whole sequence,
    // not the number of show calls.
    QTest::addColumn<int>("indicatorsMade");

    QTest::newRow("show twice, hide once: stays") << QStringList{"A+", "A+", "A-"} << true << 1 << 0 << 1;
    QTest::newRow("show twice, hide twice: gone") << QStringList{"A+", "A+", "A-", "A-"} << false << 0 << 0 << 1;
    QTest::newRow("count 2 plus one shows nothing new") << QStringList{"A+", "A+", "A+"} << true << 3 << 0 << 1;
    QTest::newRow("hide without show") << QStringList{"A-"} << false << 0 << 0 << 0;
    // A+ then B+ gives two indicators, B's replacing A's; A- brings A to 0 and removes the current
    // one even though it is B's, so nothing shows while B's count stays 1.
    QTest::newRow("B replaces A, A's hide removes B's") << QStringList{"A+", "B+", "A-"} << false << 0 << 1 << 2;
    QTest::newRow("a screen at 0 removes another's indicator") << QStringList{"B+", "A-"} << false << 0 << 1 << 1;
    QTest::newRow("B's second show keeps B's indicator") << QStringList{"A+", "B+", "B+", "B-"} << true << 1 << 1 << 2;
}

void TestScreenHud::countedLoading() {
    QFETCH(QStringList, ops);
    QFETCH(bool, shown);
    QFETCH(int, countA);
    QFETCH(int, countB);
    QFETCH(int, indicatorsMade);

    QpTestEnvironment env;
    auto* a = new TestScreen(u"A"_s);
    auto* nav = new QpNavigationController(a);
    env.window()->setRootViewController(nav);
    // B is never put in the window; it only keeps its own count and drives the shared indicator.
    TestScreen b(u"B"_s);

    QSet<QpProgressHUD*> made;
    for (const QString& op : ops) {
        TestScreen* screen = op.startsWith(QLatin1Char('A')) ? a : &b;
        if (op.endsWith(QLatin1Char('+'))) screen->loadingShow();
        else screen->loadingHide();
        // Sampling the current indicator after each operation collects every one ever created; an
        // operation that keeps the existing one adds nothing to the set.
        if (QpProgressHUD* hud = QpHud::currentHud()) made.insert(hud);
    }
    QCoreApplication::processEvents();
    QCOMPARE(int(a->countLoading()), countA);
    QCOMPARE(int(b.countLoading()), countB);
    QCOMPARE(int(made.size()), indicatorsMade);
    const QList<QpProgressHUD*> huds = visibleHuds(env.window(), u"qpLoading"_s);
    QCOMPARE(huds.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(huds.first()->labelText(), u"加载中"_s);
        QCOMPARE(huds.first()->parentWidget(), env.window());
        QVERIFY(!huds.first()->testAttribute(Qt::WA_TransparentForMouseEvents));   // it takes the touches
        QpTestUi::screenshot(env.window(), u"hud_loading"_s);
    }
    // Leaves no indicator up for the next row, whatever this row's count ended at.
    QpHud::hideHudMessage();
}

// A first toast, a second one `gapMs` later: the first vanishes at once, the second lasts 3 s.
void TestScreenHud::toastReplacementAndDuration_data() {
    QTest::addColumn<int>("gapMs");
    QTest::newRow("at once") << 0;
    QTest::newRow("after 1 s") << 1000;
    QTest::newRow("just before the first ends") << 2999;
}

void TestScreenHud::toastReplacementAndDuration() {
    QFETCH(int, gapMs);
    QpTestEnvironment env;
    auto* screen = new TestScreen(u"screen"_s);
    env.window()->setRootViewController(new QpNavigationController(screen));

    screen->toast(u"请输入手机号"_s);
    QCOMPARE(QpTestUi::lastToast(), u"请输入手机号"_s);
    QpTestEnvironment::advance(gapMs);
    screen->toast(u"保存成功"_s);
    QCOMPARE(QpTestUi::lastToast(), u"保存成功"_s);
    // Only one toast is visible, so the second replaced the first rather than stacking on it.
    QCOMPARE(visibleHuds(env.window(), u"qpToast"_s).size(), 1);
    QpTestUi::screenshot(env.window(), u"hud_toast"_s);

    // The first toast's end passes without touching the second.
    QpTestEnvironment::advance(2999);
    QCOMPARE(QpTestUi::lastToast(), u"保存成功"_s);
    // With gapMs 1000 the first toast would have ended 3000 ms after it began, which is 2000 ms
    // after the second; the 2999 ms just passed went beyond that, and this last millisecond
    // completes the second toast's own 3000 ms.
    QpTestEnvironment::advance(1);
    QCOMPARE(QpTestUi::lastToast(), QString());
    QVERIFY(!QpHud::currentToast());
    // The ended toast is taken out of the window's tree, not only hidden.
    QCOMPARE(env.window()->findChildren<QpProgressHUD*>(u"qpToast"_s).size(), 0);
}

void TestScreenHud::toastAndLoadingTogether() {
    QpTestEnvironment env;
    auto* screen = new TestScreen(u"screen"_s);
    env.window()->setRootViewController(new QpNavigationController(screen));
    screen->loadingShow();
    screen->toast(u"网络请求失败"_s);
    QCOMPARE(visibleHuds(env.window(), u"qpLoading"_s).size(), 1);
    QCOMPARE(QpTestUi::lastToast(), u"网络请求失败"_s);
    QpProgressHUD* toast = QpHud::currentToast();
    QVERIFY(toast->testAttribute(Qt::WA_TransparentForMouseEvents));   // touches pass through the toast
    QCOMPARE(toast->margin(), 10.0);
    // A toast's text goes in the details label, with the main label left empty.
    QCOMPARE(toast->labelText(), QString());
    QCOMPARE(toast->detailsLabelText(), u"网络请求失败"_s);
    QpTestUi::screenshot(env.window(), u"hud_toast_and_loading"_s);
    screen->loadingHide();
    QCOMPARE(visibleHuds(env.window(), u"qpLoading"_s).size(), 0);
    // Hiding the loading indicator leaves the toast that shows beside it untouched.
    QCOMPARE(QpTestUi::lastToast(), u"网络请求失败"_s);
}

void TestScreenHud::popToClass_data() {
    QTest::addColumn<QString>("stack");   // one letter per screen, bottom first: B base, X, Y
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("depthAfter");
    // The match lowest in the stack wins: in "BXYX" the X at index 1 is kept along with B beneath
    // it, so the depth becomes 2.
    QTest::newRow("two of the class: the lower one") << "BXYX" << "X" << true << 2;
    QTest::newRow("none of the class") << "BYY" << "X" << false << 3;
    // Target "B" maps to QpBaseViewController's meta-object, which every screen here matches, so
    // the base at index 0 is kept and the depth becomes 1.
    QTest::newRow("a subclass counts") << "BYX" << "B" << true << 1;
}

void TestScreenHud::popToClass() {
    QFETCH(QString, stack);
    QFETCH(QString, target);
    QFETCH(bool, result);
    QFETCH(int, depthAfter);
    QpTestEnvironment env;
    auto make = [](QChar c) -> TestScreen* {
        if (c == QLatin1Char('X')) return new ScreenX;
        if (c == QLatin1Char('Y')) return new ScreenY;
        return new TestScreen;
    };
    auto* nav = new QpNavigationController(make(stack.at(0)));
    env.window()->setRootViewController(nav);
    for (int i = 1; i < stack.size(); ++i) nav->pushViewController(make(stack.at(i)), false);
    auto* top = static_cast<QpBaseViewController*>(nav->topViewController());
    const QMetaObject& cls = target == QLatin1String("X")   ? ScreenX::staticMetaObject
                             : target == QLatin1String("Y") ? ScreenY::staticMetaObject
                                                            : QpBaseViewController::staticMetaObject;
    QCOMPARE(top->popToUIViewControllerClass(cls), result);
    QCOMPARE(nav->viewControllers().size(), depthAfter);
    // A pop that finds its target is animated.
    if (result) QVERIFY(nav->lastTransitionAnimated());

    // A screen outside any navigation controller has nothing to pop to and returns false.
    TestScreen loose;
    QVERIFY(!loose.popToUIViewControllerClass(QpBaseViewController::staticMetaObject));
}

void TestScreenHud::tabBarHideThenShow() {
    QpTestEnvironment env;
    auto* screen = new TestScreen(u"home"_s);
    auto* frame = new TestRootFrame({new QpNavigationController(screen)});
    env.window()->setRootViewController(frame);
    // hideTabBar on a screen reaches the tab bar of the frame that holds its navigation
    // controller.
    screen->hideTabBar(true);
    QVERIFY(!frame->tabBarVisible());
    screen->hideTabBar(false);
    QVERIFY(frame->tabBarVisible());
}

void TestScreenHud::guardedCompletionIsDroppedWithItsScreen() {
    QpTestEnvironment env;
    int calls = 0;
    std::function<void(int)> completion;
    {
        auto* screen = new TestScreen;
        // The guarded wrapper runs the closure only while the screen lives: the call before the
        // delete adds 1, the call after it adds nothing, so calls ends at 1, not 11.
        completion = screen->guarded([&calls](int n) { calls += n; });
        completion(1);
        delete screen;
    }
    completion(10);
    QCOMPARE(calls, 1);

    // The shape the API client's completions take.
    auto* screen = new TestScreen;
    int answers = 0;
    // The same guard wraps the two-argument completion type that QpNetworking uses.
    QpNetworking::Completion api = screen->guarded([&answers](const QpResponse&, const QpError&) { ++answers; });
    api(QpResponse(), QpError());
    delete screen;
    api(QpResponse(), QpError());
    QCOMPARE(answers, 1);
}

// A screen closed while its request runs drops the guarded completion, and with it the loadingHide.
void TestScreenHud::loadingGoesWithItsScreen() {
    QpTestEnvironment env;
    auto* root = new TestScreen(u"root"_s);
    env.window()->setRootViewController(new QpNavigationController(root));
    auto* screen = new TestScreen(u"pushed"_s);
    screen->loadingShow();
    QVERIFY(QpHud::currentHud());
    // The screen is never pushed, yet its count of 1 holds the indicator; deleting the screen
    // takes the indicator away once pending events run.
    delete screen;
    QCoreApplication::processEvents();
    QCOMPARE(visibleHuds(env.window(), u"qpLoading"_s).size(), 0);

    // A screen with nothing pending leaves another screen's indicator alone.
    root->loadingShow();
    // A screen that is deleted with a count of 0 leaves root's indicator up, whereas loadingHide
    // at 0 removes another screen's indicator (see countedLoading).
    delete new TestScreen(u"idle"_s);
    QCOMPARE(visibleHuds(env.window(), u"qpLoading"_s).size(), 1);
    root->loadingHide();
}

QTEST_MAIN(TestScreenHud)
#include "tst_screen_hud.moc"
