/*
 * Exercises the platform layer that the app's screens rest on: the navigation stack and its bar,
 * the tab controller, alerts and action sheets, the notification center, the user defaults and
 * keychain stores, the manual clock behind dispatch, timers and animations, the bundle and the
 * application state. Most tests build a fresh QpTestEnvironment on the stack, which supplies a
 * window and the manual clock that advance() moves, so every timed step happens exactly when the
 * test says. Life-cycle order is checked through Probe screens that append "<name>.<call>" to a
 * list the test owns and then compares whole. The stores are checked both through their read calls
 * and on disk, by file permissions, inode identity and files damaged on purpose.
 */
#include "QpAlertView.h"
#include "QpAnimation.h"
#include "QpApplication.h"
#include "QpBundle.h"
#include "QpClock.h"
#include "QpFileDamage.h"
#include "QpKeychainItem.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpNotificationCenter.h"
#include "QpScreenRegistry.h"
#include "QpTabBarController.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpWindow.h"
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
// Records its life-cycle calls as "<name>.<call>" into a shared log.
class Probe : public QpViewController {
public:
    // The title is the name, so the navigation bar's title text can be compared against the
    // screen's name, as navigationBackButtonAndBar does.
    Probe(const QString& name, QStringList* log) : m_name(name), m_log(log) { setTitle(name); }
    // Logged as ".load", which shows when a screen's view is first loaded; a tab that was never
    // selected has no such entry.
    void viewDidLoad() override { m_log->append(m_name + u".load"_s); }
    void viewWillAppear(bool) override { m_log->append(m_name + u".willAppear"_s); }
    void viewDidAppear(bool) override { m_log->append(m_name + u".didAppear"_s); }
    void viewWillDisappear(bool) override { m_log->append(m_name + u".willDisappear"_s); }
    void viewDidDisappear(bool) override { m_log->append(m_name + u".didDisappear"_s); }
    QString m_name;
    // Points at a list owned by the test; the probe only appends to it.
    QStringList* m_log;
};

// An empty screen whose only use is to be found through the registry by the test below.
class RegisteredScreen : public QpViewController {};
// Registers the type under the storyboard name "Login"; the test finds it with the class name as
// the identifier.
QP_REGISTER_SCREEN(RegisteredScreen, "Login");
}

// Each private slot is one test; a slot ending in _data supplies the rows that its namesake reads
// with QFETCH.
class TestPlatformBase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void navigationStackAndLifeCycle();
    void navigationBackButtonAndBar();
    void contentUnderBar();
    void tabSelectionForwardsAppearance();
    void barButtonsTakeNoKeys_data();
    void barButtonsTakeNoKeys();
    void screenRegistryIsCaseSensitive();
    void alertIsNonBlockingAndReportsIndex();
    void alertHandlerClosingItsWindow();
    void alertIndexOrder_data();
    void alertIndexOrder();
    void alertShowsLongMessageWhole_data();
    void alertShowsLongMessageWhole();
    void notificationCenter();
    void userDefaultsPersistAndRemove();
    void userDefaultsWriteOnlyChanges_data();
    void userDefaultsWriteOnlyChanges();
    void keychainItemIsOwnerOnly();
    void damagedStoreIsToldFromMissing_data();
    void damagedStoreIsToldFromMissing();
    void dispatchFollowsManualClock();
    void repeatingTimerAndDestroyedContext();
    void animationContextDestroyedByItsStep();
    void bundleVersionAndResources();
    void applicationStateSteps();
};

void TestPlatformBase::alertHandlerClosingItsWindow() {
    QpTestEnvironment env;
    // A window of its own, apart from the environment's, so the handler can delete it while the
    // environment's window stays.
    auto* window = new QpWindow;
    window->makeKeyAndVisible();
    QList<int> pressed;
    QpAlertView* alert = QpAlertView::alert("提示", "退出登录？", "取消", {"确定"});
    // Spies on the alert before it is shown, so any dismissed emission would be counted.
    QSignalSpy dismissed(alert, &QpAlertView::dismissed);
    alert->show([&](int i) {
        pressed << i;
        delete window;   // the alert goes with it
    });
    alert->dismissWithClickedButtonIndex(1);
    QCOMPARE(pressed, QList<int>{1});
    // The alert is deleted along with the window inside the handler, and the spy sees no dismissed
    // signal.
    QCOMPARE(dismissed.count(), 0);
    QVERIFY(QpAlertView::visibleAlerts().isEmpty());
    // Makes the environment's own window key again, since the window that was key has been
    // deleted.
    env.window()->makeKeyAndVisible();
}

void TestPlatformBase::navigationStackAndLifeCycle() {
    QpTestEnvironment env;
    QStringList log;
    auto* root = new Probe(u"root"_s, &log);
    auto* nav = new QpNavigationController(root);
    env.window()->setRootViewController(nav);
    // Setting the root view controller alone drives the root through load, willAppear and
    // didAppear.
    QCOMPARE(log, (QStringList{"root.load", "root.willAppear", "root.didAppear"}));

    log.clear();
    QPointer<Probe> a = new Probe(u"a"_s, &log);
    nav->pushViewController(a, true);
    QVERIFY(nav->lastTransitionAnimated());
    // In a push the outgoing screen's will-call comes first, then the incoming screen loads and
    // gets its will-call, and each did-call follows in the same order.
    QCOMPARE(log, (QStringList{"root.willDisappear", "a.load", "a.willAppear", "root.didDisappear", "a.didAppear"}));
    QCOMPARE(a->navigationController(), nav);
    QCOMPARE(nav->topViewController(), a.data());

    auto* b = new Probe(u"b"_s, &log);
    nav->pushViewController(b, false);
    QVERIFY(!nav->lastTransitionAnimated());
    // Pushing a screen that is already on the stack is ignored, so the depth stays 3 (root, a, b).
    nav->pushViewController(b, true);   // already on the stack: ignored
    QCOMPARE(nav->viewControllers().size(), 3);

    log.clear();
    // Returns the two popped screens (a and b); only b, the visible one, and root get appearance
    // calls, as a was already hidden.
    QCOMPARE(nav->popToRootViewController(true).size(), 2);
    QCOMPARE(log, (QStringList{"b.willDisappear", "root.willAppear", "b.didDisappear", "root.didAppear"}));
    QCOMPARE(nav->viewControllers(), (QList<QpViewController*>{root}));
    QVERIFY(!nav->popViewController(true));   // nothing below the root
    // Delivers pending deferred deletes first, so the check holds whether popped screens are
    // deleted at once or through deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(a.isNull());   // popped screens are released

    auto* c = new Probe(u"c"_s, &log);
    auto* d = new Probe(u"d"_s, &log);
    nav->pushViewController(c, false);
    nav->pushViewController(d, false);
    // Returns only the screens that were above c, here just d.
    QCOMPARE(nav->popToViewController(c, true), (QList<QpViewController*>{d}));
    // A target not on the stack pops nothing and returns an empty list.
    QVERIFY(nav->popToViewController(new Probe(u"x"_s, &log), true).isEmpty());
    QpTestUi::screenshot(env.window(), u"platform_navigation"_s);
}

void TestPlatformBase::navigationBackButtonAndBar() {
    QpTestEnvironment env;
    QStringList log;
    auto* nav = new QpNavigationController(new Probe(u"root"_s, &log));
    env.window()->setRootViewController(nav);
    QpNavigationBar* bar = nav->navigationBar();
    // At the root there is nothing to go back to, so the back button is hidden.
    QVERIFY(!bar->backButton()->isVisible());
    QCOMPARE(bar->titleText(), u"root"_s);
    nav->pushViewController(new Probe(u"pushed"_s, &log), true);
    QVERIFY(bar->backButton()->isVisible());
    QCOMPARE(bar->titleText(), u"pushed"_s);
    // Clicking back pops the pushed screen, leaving only the root.
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    QCOMPARE(nav->viewControllers().size(), 1);

    // The second argument asks for an animated change, which lastTransitionAnimated then reports.
    nav->setNavigationBarHidden(true, true);
    QVERIFY(nav->isNavigationBarHidden());
    QVERIFY(nav->lastTransitionAnimated());
    QVERIFY(!bar->isVisible());
    nav->setNavigationBarAlpha(0.25);
    QCOMPARE(nav->navigationBarAlpha(), 0.25);
    // Alpha is clamped: 3.0 is stored as 1.0.
    nav->setNavigationBarAlpha(3.0);
    QCOMPARE(nav->navigationBarAlpha(), 1.0);
}

// A screen that asks for it starts at the window's top, under the bar; the others start below the bar,
// and the bar lies over the screen that is under it. The choice belongs to the screen: it holds while
// it is on top and leaves with it.
void TestPlatformBase::contentUnderBar() {
    QpTestEnvironment env;
    QStringList log;
    auto* root = new Probe(u"root"_s, &log);
    auto* nav = new QpNavigationController(root);
    env.window()->setRootViewController(nav);
    // Lets the layout settle so the bar height and screen positions read below are final.
    QCoreApplication::processEvents();
    const int barHeight = nav->navigationBar()->height();
    QVERIFY(barHeight > 0);
    // A screen's top edge in the navigation controller's coordinates.
    const auto top = [nav](QpViewController* screen) { return screen->mapTo(nav, QPoint(0, 0)).y(); };
    QCOMPARE(top(root), barHeight);
    // A plain screen fills the rest: with a 600-pixel stack and a 44-pixel bar it would be 556
    // high.
    QCOMPARE(root->height(), nav->height() - barHeight);

    auto* picture = new Probe(u"picture"_s, &log);
    // Set before the push, so the first layout of the picture already places it under the bar.
    nav->setContentUnderBar(picture, true);
    nav->pushViewController(picture, false);
    QCOMPARE(top(picture), 0);
    QCOMPARE(picture->height(), nav->height());
    QCOMPARE(nav->navigationBar()->geometry(), QRect(0, 0, nav->width(), barHeight));
    // Hits the middle of the bar; getting the bar or one of its children shows the bar is stacked
    // above the picture.
    QWidget* atBar = nav->childAt(QPoint(nav->width() / 2, barHeight / 2));   // the bar lies over the picture
    QVERIFY(atBar == nav->navigationBar() || nav->navigationBar()->isAncestorOf(atBar));
    QVERIFY(nav->isContentUnderBar(picture) && !nav->isContentUnderBar(root));

    auto* plain = new Probe(u"plain"_s, &log);
    nav->pushViewController(plain, false);
    QCOMPARE(top(plain), barHeight);
    // Popping the plain screen returns to the picture, which still starts at 0 because the flag
    // stayed with it.
    nav->popViewController(false);
    QCOMPARE(top(picture), 0);
    nav->setContentUnderBar(picture, false);
    QCOMPARE(top(picture), barHeight);
    // With the bar hidden, a screen without the flag also starts at the top and takes the full
    // height.
    nav->setNavigationBarHidden(true);
    QCOMPARE(top(picture), 0);
    QCOMPARE(picture->height(), nav->height());
}

void TestPlatformBase::tabSelectionForwardsAppearance() {
    QpTestEnvironment env;
    QStringList log;
    auto* tabs = new QpTabBarController;
    auto* first = new QpNavigationController(new Probe(u"one"_s, &log));
    auto* second = new QpNavigationController(new Probe(u"two"_s, &log));
    tabs->setViewControllers({first, second});
    env.window()->setRootViewController(tabs);
    QCOMPARE(tabs->selectedIndex(), 0);
    QVERIFY(log.contains("one.didAppear"));
    // The second tab's screen is not loaded until its tab is first selected.
    QVERIFY(!log.contains("two.load"));
    log.clear();
    tabs->setSelectedIndex(1);
    // Selecting a tab forwards appearance through both navigation controllers to their top
    // screens, in the same order as a push.
    QCOMPARE(log, (QStringList{"one.willDisappear", "two.load", "two.willAppear", "one.didDisappear", "two.didAppear"}));
    tabs->setSelectedIndex(7);   // out of range: nothing changes
    QCOMPARE(tabs->selectedIndex(), 1);
    // A screen inside a navigation controller inside a tab reaches the tab controller through the
    // chain.
    QCOMPARE(second->topViewController()->tabBarController(), tabs);
    tabs->setTabBarHidden(true);
    QVERIFY(!tabs->tabBar()->isVisible());
}

void TestPlatformBase::barButtonsTakeNoKeys_data() {
    QTest::addColumn<bool>("tabs");
    QTest::newRow("tab buttons") << true;
    QTest::newRow("back button") << false;
}

// Neither a tab of the tab bar nor the navigation bar's back button takes keyboard focus: Space and Return
// change neither the tab nor the stack.
void TestPlatformBase::barButtonsTakeNoKeys() {
    QFETCH(bool, tabs);
    QpTestEnvironment env;
    QStringList log;
    auto* first = new QpNavigationController(new Probe(u"one"_s, &log));
    QpTabBarController* bar = nullptr;
    if (tabs) {
        bar = new QpTabBarController;
        bar->setViewControllers({first, new QpNavigationController(new Probe(u"two"_s, &log))});
        env.window()->setRootViewController(bar);
        // Starts on tab 1, so a key press that moved the selection would show as a different
        // index.
        bar->setSelectedIndex(1);
    } else {
        env.window()->setRootViewController(first);
        // A pushed screen gives the back button something to pop, so a key press reaching it would
        // shrink the stack.
        first->pushViewController(new Probe(u"pushed"_s, &log), false);
    }
    // Depth taken after setup: 2 in the back-button row, 1 in the tab row.
    const int depth = int(first->viewControllers().size());
    // The keys are sent to the key window, so it must be active for the test to mean anything.
    QVERIFY(QpTestUi::activateKeyWindow());
    QpTestUi::pressKeys({Qt::Key_Space, Qt::Key_Return});
    if (bar) QCOMPARE(bar->selectedIndex(), 1);
    QCOMPARE(first->viewControllers().size(), depth);
}

void TestPlatformBase::screenRegistryIsCaseSensitive() {
    // The registry hands back a new screen, which the unique_ptr owns and deletes.
    std::unique_ptr<QpViewController> screen(QpScreenRegistry::instantiate("Login", "RegisteredScreen"));
    QVERIFY(screen);
    QCOMPARE(screen->storyboardName(), u"Login"_s);
    // The storyboard name and identifier used to find the screen are recorded on it.
    QCOMPARE(screen->storyboardIdentifier(), u"RegisteredScreen"_s);
    // Lookup is exact on both names: a change of case or an unknown storyboard yields null.
    QVERIFY(!QpScreenRegistry::instantiate("login", "RegisteredScreen"));
    QVERIFY(!QpScreenRegistry::instantiate("Login", "registeredscreen"));
    QVERIFY(!QpScreenRegistry::instantiate("Nowhere", "RegisteredScreen"));
}

void TestPlatformBase::alertIsNonBlockingAndReportsIndex() {
    QpTestEnvironment env;
    env.window();
    QList<int> pressed;
    QpAlertView::alert("提示", "发现新版本", "取消", {"确定"})->show([&](int i) { pressed << i; });
    // show() returned at once; the alert is on screen and waits.
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), u"提示"_s);
    QCOMPARE(alert->message(), u"发现新版本"_s);
    QpTestUi::screenshot(env.window(), u"platform_alert"_s);
    // Returns false when no button has that title, without closing the alert.
    QVERIFY(!QpTestUi::pressAlertButton("不存在"));
    // Buttons are named "qpAlertButton" plus their index; with cancel first, index 1 is the other
    // button.
    QTest::mouseClick(alert->findChild<QPushButton*>("qpAlertButton1"), Qt::LeftButton);
    QCOMPARE(pressed, (QList<int>{1}));
    QVERIFY(!QpTestUi::topAlert());

    // With no other buttons the cancel button is the only one, at index 0.
    QpAlertView::alert("提示", "x", "取消", {})->show([&](int i) { pressed << i; });
    QVERIFY(QpTestUi::pressAlertButton("取消"));
    QCOMPARE(pressed, (QList<int>{1, 0}));
    // Pressing twice or out of range never calls the closure again.
    auto* a = QpAlertView::alert("t", "m", "", {"A"});
    a->show([&](int i) { pressed << i; });
    // This alert has no cancel button, so "A" is its only index, 0; index 5 lies past it.
    a->dismissWithClickedButtonIndex(5);
    QCOMPARE(pressed.size(), 2);
}

void TestPlatformBase::alertIndexOrder_data() {
    // Rows compare button order and the cancel index for an alert against an action sheet.
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("destructive");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("cancelIndex");
    QTest::newRow("alert cancel first") << false << "取消" << "" << QStringList{"确定"} << QStringList{"取消", "确定"} << 0;
    QTest::newRow("alert no cancel") << false << "" << "" << QStringList{"确定"} << QStringList{"确定"} << -1;
    // An action sheet puts the destructive button first, then the others, with cancel last at
    // index 3.
    QTest::newRow("sheet cancel last") << true << "取消" << "删除" << QStringList{"拍照", "相册"}
                                       << QStringList{"删除", "拍照", "相册", "取消"} << 3;
}

void TestPlatformBase::alertIndexOrder() {
    QFETCH(bool, sheet);
    QFETCH(QString, cancel);
    QFETCH(QString, destructive);
    QFETCH(QStringList, others);
    QFETCH(QStringList, expected);
    QFETCH(int, cancelIndex);
    // Built but never shown; the unique_ptr deletes it at the end.
    std::unique_ptr<QpAlertView> a(sheet ? QpAlertView::actionSheet("t", cancel, destructive, others)
                                         : QpAlertView::alert("t", "m", cancel, others));
    QCOMPARE(a->buttonTitles(), expected);
    QCOMPARE(a->cancelButtonIndex(), cancelIndex);
}

void TestPlatformBase::alertShowsLongMessageWhole_data() {
    QTest::addColumn<int>("width");
    // Two window widths, so the wrap is checked at the narrower one too.
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

// A message of several wrapped lines is laid out at the box's width: every line shows, none is cut.
void TestPlatformBase::alertShowsLongMessageWhole() {
    QFETCH(int, width);
    QpTestEnvironment env;
    env.window()->resize(width, 667);
    const QString message = u"13800000001的交易记录，钱包，收藏，用户行为数据等信息将会合并到13800000000账户上,确认此操作，请点击“确认”"_s;
    QpAlertView::alert(QString(), message, u"取消"_s, {u"确认"_s})->show([](int) {});
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    QCoreApplication::processEvents();
    QLabel* text = nullptr;
    // The message label is found by its text, since the box holds other labels as well.
    for (QLabel* label : alert->findChildren<QLabel*>())
        if (label->text() == message) text = label;
    QVERIFY(text);
    // A label at least as tall as its height for its width shows every wrapped line.
    QVERIFY2(text->height() >= text->heightForWidth(text->width()),
             qPrintable(u"%1 < %2"_s.arg(text->height()).arg(text->heightForWidth(text->width()))));
    // More than three lines high proves the message actually wraps at this width.
    QVERIFY(text->heightForWidth(text->width()) > 3 * text->fontMetrics().height());   // wrapped over lines
    QWidget* box = alert->findChild<QWidget*>(u"qpAlertBox"_s);
    // The box lies wholly inside the alert's area, so no edge is cut off.
    QVERIFY(alert->rect().contains(box->geometry()));
    QpTestUi::screenshot(env.window(), u"platform_alert_long"_s);
    // Dismisses the alert so it does not stay on screen after the test.
    QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
}

void TestPlatformBase::notificationCenter() {
    // The default center is shared, not per test, so every observer added here must be gone by the
    // end.
    auto& center = QpNotificationCenter::defaultCenter();
    QList<QVariant> seen;
    auto observer = std::make_unique<QObject>();
    // Bound to the observer object's lifetime rather than to a token.
    center.addObserver(observer.get(), "payResultShow", [&](const QpNotification& n) { seen << n.object; });
    QpNotificationCenter::Token token = center.addObserverForName("order", [&](const QpNotification& n) {
        seen << n.userInfo.value("pushContent");
    });
    // The second argument arrives as the notification's object.
    center.postNotificationName("payResultShow", true);
    // The third argument arrives as userInfo, read by key in the observer.
    center.postNotificationName("order", {}, {{"pushContent", "42"}});
    // A name with no observers is posted without effect.
    center.postNotificationName("unrelated");
    QCOMPARE(seen, (QList<QVariant>{true, "42"}));

    center.removeObserver(token);
    // Destroying the observer drops its entries, so the count for its name falls to 0.
    observer.reset();   // destroyed observers are forgotten
    center.postNotificationName("payResultShow", false);
    center.postNotificationName("order");
    QCOMPARE(seen.size(), 2);
    QCOMPARE(center.observerCount("payResultShow"), 0);

    // An observer that removes itself while being notified is safe.
    QpNotificationCenter::Token self = 0;
    int calls = 0;
    self = center.addObserverForName("once", [&](const QpNotification&) { ++calls; center.removeObserver(self); });
    center.postNotificationName("once");
    // The second post finds no observer, so calls stays 1.
    center.postNotificationName("once");
    QCOMPARE(calls, 1);
}

void TestPlatformBase::userDefaultsPersistAndRemove() {
    QpTestEnvironment env;
    auto& defaults = QpUserDefaults::standard();
    // Arguments are value then key; a map value is stored as well as text.
    defaults.setObject(u"2"_s, "selectCityId");
    defaults.setObject(QVariantMap{{"cdn-ver", 3}}, "QpUtility-CDN");
    // Re-reads from the file, so the values below come from disk, not memory.
    defaults.reload();   // as a new process would read it
    QCOMPARE(defaults.stringForKey("selectCityId"), u"2"_s);
    QCOMPARE(defaults.objectForKey("QpUtility-CDN").toMap().value("cdn-ver").toInt(), 3);
    // An invalid QVariant removes the key instead of storing an empty value.
    defaults.setObject(QVariant(), "selectCityId");   // nothing given: the key goes
    defaults.reload();
    QVERIFY(!defaults.contains("selectCityId"));
    QCOMPARE(defaults.stringForKey("selectCityId"), QString());
    // The file has no read bits for group or others.
    QCOMPARE(QFileInfo(defaults.filePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

namespace {
// The file's identity: a written file is a new file put in place of the old one.
ino_t inodeOf(const QString& path) {
    struct stat st {};
    // Yields 0 when stat fails, such as when the file is missing, so 0 means no file.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}
}

void TestPlatformBase::userDefaultsWriteOnlyChanges_data() {
    // Rows pair a stored value with a given one and say whether setting it rewrites the file.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<bool>("written");
    QTest::newRow("same text") << QVariant(u"1"_s) << QVariant(u"1"_s) << false;
    QTest::newRow("other text") << QVariant(u"1"_s) << QVariant(u"2"_s) << true;
    QTest::newRow("same map") << QVariant(QVariantMap{{"cdn-ver", 3}}) << QVariant(QVariantMap{{"cdn-ver", 3}}) << false;
    QTest::newRow("changed map") << QVariant(QVariantMap{{"cdn-ver", 3}}) << QVariant(QVariantMap{{"cdn-ver", 4}}) << true;
    // The same digits but another type count as a change: int 1 against text "1", and int against
    // qint64.
    QTest::newRow("number as text") << QVariant(1) << QVariant(u"1"_s) << true;
    QTest::newRow("wider number") << QVariant(1) << QVariant(qint64(1)) << true;
    QTest::newRow("removed") << QVariant(u"1"_s) << QVariant() << true;
    // Removing a key that was never there writes nothing.
    QTest::newRow("absent removed") << QVariant() << QVariant() << false;
}

void TestPlatformBase::userDefaultsWriteOnlyChanges() {
    QFETCH(QVariant, stored);
    QFETCH(QVariant, given);
    QFETCH(bool, written);
    QpTestEnvironment env;
    auto& defaults = QpUserDefaults::standard();
    // Keeps the file present even when the row stores nothing, and checks that a rewrite keeps
    // other keys.
    defaults.setObject(u"other"_s, "unrelated");
    defaults.setObject(stored, "languageType");
    const ino_t before = inodeOf(defaults.filePath());
    QVERIFY(before != 0);
    defaults.setObject(given, "languageType");
    // A write puts a new file in place, so the inode changes exactly when a write happened.
    QCOMPARE(inodeOf(defaults.filePath()) != before, written);
    defaults.reload();
    QCOMPARE(defaults.objectForKey("languageType"), given.isValid() ? given : QVariant());
    // The value's type comes back unchanged from the file, not only its value.
    QCOMPARE(defaults.objectForKey("languageType").metaType(), given.metaType());
    QCOMPARE(defaults.stringForKey("unrelated"), u"other"_s);
}

void TestPlatformBase::keychainItemIsOwnerOnly() {
    QpTestEnvironment env;
    QpKeychainItem item(QpBundle::identifier());
    // Empty before any write.
    QCOMPARE(item.objectForKey(QpKeychainItem::kService), QString());
    item.setObject("device-1", QpKeychainItem::kService);
    // Setting the same value twice leaves the item readable as before.
    item.setObject("device-1", QpKeychainItem::kService);
    // A new item with the same identifier reads the value from disk.
    QCOMPARE(QpKeychainItem(QpBundle::identifier()).objectForKey(QpKeychainItem::kService), u"device-1"_s);
    const QFile::Permissions perms = QFileInfo(item.filePath()).permissions();
    QVERIFY(perms & QFile::ReadOwner);
    // Only the owner may read it; group and others may neither read nor write.
    QCOMPARE(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
    QVERIFY(!item.filePath().contains(".."));
    QpKeychainItem other(u"../../etc/passwd"_s);
    // A name with ".." stays in the same directory as the normal item instead of leading out of
    // it.
    QVERIFY(QFileInfo(other.filePath()).absolutePath() == QFileInfo(item.filePath()).absolutePath());
    item.resetKeychainItem();
    // After reset the value reads as empty again.
    QCOMPARE(item.objectForKey(QpKeychainItem::kService), QString());
}

void TestPlatformBase::damagedStoreIsToldFromMissing_data() {
    // Each row damages the file in one way and says whether that counts as damage.
    QTest::addColumn<bool>("keychain");   // else the user defaults
    QTest::addColumn<QpFileDamage>("damage");
    QTest::addColumn<bool>("damaged");
    for (const bool keychain : {false, true}) {
        const char* store = keychain ? "keychain item" : "user defaults";
        QTest::addRow("%s whole", store) << keychain << QpFileDamage::None << false;
        // A removed file reads as empty but is not reported as damaged.
        QTest::addRow("%s removed", store) << keychain << QpFileDamage::Removed << false;
        QTest::addRow("%s cut in half", store) << keychain << QpFileDamage::CutInHalf << true;
        QTest::addRow("%s emptied", store) << keychain << QpFileDamage::Emptied << true;
        QTest::addRow("%s garbled", store) << keychain << QpFileDamage::Garbled << true;
    }
}

// A damaged file reads as empty, as a missing one does, but says so; the next write makes it whole.
void TestPlatformBase::damagedStoreIsToldFromMissing() {
    QFETCH(bool, keychain);
    QFETCH(QpFileDamage, damage);
    QFETCH(bool, damaged);
    QpTestEnvironment env;
    auto& defaults = QpUserDefaults::standard();
    QpKeychainItem item(QpBundle::identifier());
    // Long enough that cutting the file in half leaves part of it behind.
    const QString kept = u"a value long enough to be cut in half"_s;
    if (keychain) item.setObject(kept, QpKeychainItem::kService);
    else defaults.setObject(kept, "selectCityId");
    // Returns false if the file could not be damaged as asked, which fails the row.
    QVERIFY(QpDamageFile(keychain ? item.filePath() : defaults.filePath(), damage));
    if (keychain) {
        const auto isDamaged = [&item] {
            bool damaged = false;
            // values() reports damage through its out parameter.
            item.values(&damaged);
            return damaged;
        };
        QCOMPARE(isDamaged(), damaged);
        // Any damage, removal included, loses the value.
        QCOMPARE(item.objectForKey(QpKeychainItem::kService).isEmpty(), damage != QpFileDamage::None);
        // A write makes the file whole again, so it no longer reports damage.
        item.setObject(u"fresh"_s, QpKeychainItem::kAccount);
        QVERIFY(!isDamaged());
        // After damage only the attribute written since survives.
        const QStringList attributes = damage == QpFileDamage::None ? QStringList{"account", "service"} : QStringList{"account"};
        QCOMPARE(item.values().keys(), attributes);
        return;
    }
    defaults.reload();   // as a new process would read it
    QCOMPARE(defaults.stringForKey("selectCityId").isEmpty(), damage != QpFileDamage::None);
    defaults.setObject(u"1"_s, "languageType");   // a write keeps what was found
    // takeDamaged reports damage once and then clears it.
    QCOMPARE(defaults.takeDamaged(), damaged);
    QVERIFY(!defaults.takeDamaged());             // told once
    defaults.reload();
    // The rewritten file reads back whole.
    QVERIFY(!defaults.takeDamaged());
    QCOMPARE(defaults.stringForKey("languageType"), u"1"_s);
}

void TestPlatformBase::dispatchFollowsManualClock() {
    QpTestEnvironment env;
    QStringList order;
    QObject context;
    QpDispatch::after(500, &context, [&] { order << "half"; });
    QpDispatch::after(100, &context, [&] { order << "tenth"; });
    QpDispatch::after(100, &context, [&] { order << "tenth-2"; });
    // At 99 ms nothing is due.
    QpTestEnvironment::advance(99);
    QVERIFY(order.isEmpty());
    QpTestEnvironment::advance(1);
    // At 100 ms both fire, in the order they were scheduled.
    QCOMPARE(order, (QStringList{"tenth", "tenth-2"}));
    const qint64 before = QpClock::nowMs();
    QpTestEnvironment::advance(1000);
    QCOMPARE(order.last(), u"half"_s);
    // The clock moves by exactly what advance asks; the 500 ms call fires inside the step.
    QCOMPARE(QpClock::nowMs() - before, 1000);
}

void TestPlatformBase::repeatingTimerAndDestroyedContext() {
    QpTestEnvironment env;
    int ticks = 0;
    {
        QpTimer timer;
        QObject::connect(&timer, &QpTimer::timeout, [&] { ++ticks; });
        // The second argument makes the timer repeat.
        timer.start(1000, true);
        // In 3500 ms it fires at 1000, 2000 and 3000, giving 3 ticks.
        QpTestEnvironment::advance(3500);
        QCOMPARE(ticks, 3);
    }
    QpTestEnvironment::advance(5000);   // the timer is gone: nothing fires into it
    QCOMPARE(ticks, 3);

    bool fired = false;
    auto context = std::make_unique<QObject>();
    QpDispatch::after(100, context.get(), [&] { fired = true; });
    // The context goes before the call is due, so the call is dropped.
    context.reset();
    QpTestEnvironment::advance(200);
    QVERIFY(!fired);
    // No timer is left pending after the dropped call.
    QCOMPARE(QpClock::pendingTimers(), 0);
}

void TestPlatformBase::animationContextDestroyedByItsStep() {
    QpTestEnvironment env;
    QList<qreal> steps;
    bool completed = false;
    auto* context = new QObject;
    // The step gets progress t up to 1.0; the completion gets a bool.
    QpAnimation::animate(100, context, [&](qreal t) {
        steps << t;
        if (t >= 1.0) delete context;   // a screen closed by the last frame of its own animation
    }, [&](bool) { completed = true; });
    QpTestEnvironment::advance(200);
    QVERIFY(!steps.isEmpty());
    // The last step reaches exactly 1.0.
    QCOMPARE(steps.last(), 1.0);
    // The context is gone before the completion, so the completion is never called.
    QVERIFY(!completed);
    QCOMPARE(QpClock::pendingTimers(), 0);
}

void TestPlatformBase::bundleVersionAndResources() {
    // The version has four dot-separated parts.
    QCOMPARE(QpBundle::version().count('.'), 3);
    QCOMPARE(QpBundle::buildNumber(), QpBundle::version().section('.', 3));
    // A resource name with ".." yields no path.
    QVERIFY(QpBundle::pathForResource("../setting", "plist").isEmpty());
    QVERIFY(QpBundle::pathForResource("no-such-resource", "png").isEmpty());
}

void TestPlatformBase::applicationStateSteps() {
    struct Recorder : QpApplicationDelegate {
        QStringList calls;
        void willResignActive() override { calls << "resign"; }
        void didEnterBackground() override { calls << "background"; }
        void willEnterForeground() override { calls << "foreground"; }
        void didBecomeActive() override { calls << "active"; }
    } recorder;
    // The delegate is global, so it is saved here and restored at the end.
    QpApplicationDelegate* before = QpApplication::delegate();
    // Set directly, before the recorder is installed, so it records nothing.
    QpApplication::setApplicationState(QpApplication::State::Active);
    QpApplication::setDelegate(&recorder);
    QpApplication::changeApplicationState(QpApplication::State::Background);
    // Changing to the state it is already in makes no calls.
    QpApplication::changeApplicationState(QpApplication::State::Background);   // no change, no calls
    QpApplication::changeApplicationState(QpApplication::State::Active);
    // Going to the background passes through resign then background; coming back passes through
    // foreground then active.
    QCOMPARE(recorder.calls, (QStringList{"resign", "background", "foreground", "active"}));
    QCOMPARE(QpApplication::applicationState(), QpApplication::State::Active);
    QpApplication::setDelegate(before);
}

// Builds the test program's main, which runs each private slot in turn.
QTEST_MAIN(TestPlatformBase)
#include "tst_platform_base.moc"
