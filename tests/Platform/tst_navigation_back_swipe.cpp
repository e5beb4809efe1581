#include "QpAnimation.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpTestEnvironment.h"
#include "QpWindow.h"
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// A screen with a button against its left edge, recording its life-cycle calls as
// "<name>.<call>" into a shared log.
class Screen : public QpViewController {
public:
    Screen(const QString& name, QStringList* log) : m_name(name), m_log(log) {
        button = new QPushButton(name, this);
        button->setGeometry(0, 100, 150, 300);   // under y 230 of the stack
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }
    void viewWillAppear(bool) override { m_log->append(m_name + u".willAppear"_s); }
    void viewDidAppear(bool) override { m_log->append(m_name + u".didAppear"_s); }
    void viewWillDisappear(bool) override { m_log->append(m_name + u".willDisappear"_s); }
    void viewDidDisappear(bool) override { m_log->append(m_name + u".didDisappear"_s); }
    QString m_name;
    QStringList* m_log;
    QPushButton* button;
    int clicks = 0;
};

// A screen that switches the back drag off while it is shown, as the payment screens do.
class LockedScreen : public Screen {
public:
    using Screen::Screen;
    void viewWillAppear(bool animated) override {
        Screen::viewWillAppear(animated);
        navigationController()->interactivePopGestureRecognizer()->setEnabled(false);
    }
    void viewWillDisappear(bool animated) override {
        Screen::viewWillDisappear(animated);
        navigationController()->interactivePopGestureRecognizer()->setEnabled(true);
    }
};

// Answers the back drag as a test row says: allow, veto, or go back by its own rule (to the root).
class Delegate : public QpGestureRecognizerDelegate {
public:
    bool gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer* recognizer) override {
        ++asked;
        if (rule == u"popToRoot") {
            qobject_cast<QpNavigationController*>(recognizer->view())->popToRootViewController(true);
            return false;
        }
        return rule == u"allow";
    }
    QString rule;
    int asked = 0;
};
}

// The back drag of a navigation stack, driven with mouse events through the window and the
// manual clock.
class TestNavigationBackSwipe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void backDrag_data();
    void backDrag();
    void popsWithTheAnimation();
    void tapAtTheEdgeReachesTheScreen();
    void screenSwitchesItOffWhileShown();

private:
    // Presses at `from`, moves in steps to `to`, and leaves the finger there (nav coordinates).
    void press(QPoint from) {
        m_finger = from;
        QTest::mousePress(m_env->window()->windowHandle(), Qt::LeftButton, {}, windowPoint(from));
    }
    void moveTo(QPoint to, int steps = 4) {
        const QPoint from = m_finger;
        for (int i = 1; i <= steps; ++i) {
            m_finger = from + (to - from) * i / steps;
            QTest::mouseMove(m_env->window()->windowHandle(), windowPoint(m_finger));
        }
    }
    void release() { QTest::mouseRelease(m_env->window()->windowHandle(), Qt::LeftButton, {}, windowPoint(m_finger)); }
    QPoint windowPoint(QPoint navPoint) const { return m_nav->mapTo(m_env->window(), navPoint); }
    // root <- a <- b (on top)
    void buildStack(int depth) {
        for (int i = 1; i < depth; ++i) m_nav->pushViewController(screen(QStringList{"a", "b"}.at(i - 1)), false);
        m_log.clear();
    }
    Screen* screen(const QString& name) {
        m_screens[name] = new Screen(name, &m_log);
        return m_screens[name];
    }
    QString topName() const { return static_cast<Screen*>(m_nav->topViewController())->m_name; }

    std::unique_ptr<QpTestEnvironment> m_env;
    QpNavigationController* m_nav = nullptr;
    QHash<QString, QPointer<Screen>> m_screens;
    QStringList m_log;
    QPoint m_finger;
};

void TestNavigationBackSwipe::init() {
    m_env = std::make_unique<QpTestEnvironment>();   // manual clock
    m_screens.clear();
    m_nav = new QpNavigationController(screen(u"root"_s));
    m_env->window()->setRootViewController(m_nav);
    m_log.clear();
}

void TestNavigationBackSwipe::cleanup() { m_env.reset(); }

void TestNavigationBackSwipe::backDrag_data() {
    QTest::addColumn<int>("depth");          // screens on the stack
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("delegate");   // "" none, "allow", "veto", "popToRoot"
    QTest::addColumn<bool>("follows");       // the top screen moves with the finger
    QTest::addColumn<QString>("top");        // once settled
    QTest::addColumn<int>("delegateAsked");
    const QPoint edge(5, 230);   // on the screen's button at the left edge
    QTest::newRow("past half the width pops") << 3 << edge << QPoint(250, 240) << true << "" << true << "a" << 0;
    QTest::newRow("short of half slides back") << 3 << edge << QPoint(120, 240) << true << "" << true << "b" << 0;
    QTest::newRow("over the bar") << 3 << QPoint(5, 20) << QPoint(250, 20) << true << "" << true << "a" << 0;
    QTest::newRow("disabled") << 3 << edge << QPoint(250, 240) << false << "" << false << "b" << 0;
    QTest::newRow("delegate allows") << 3 << edge << QPoint(250, 240) << true << "allow" << true << "a" << 1;
    QTest::newRow("delegate vetoes") << 3 << edge << QPoint(250, 240) << true << "veto" << false << "b" << 1;
    QTest::newRow("delegate's own rule") << 3 << edge << QPoint(250, 240) << true << "popToRoot" << false << "root" << 1;
    QTest::newRow("disabled delegate not asked") << 3 << edge << QPoint(250, 240) << false << "allow" << false << "b" << 0;
    QTest::newRow("only the root") << 1 << edge << QPoint(250, 240) << true << "allow" << false << "root" << 0;
    QTest::newRow("away from the edge") << 3 << QPoint(40, 230) << QPoint(300, 240) << true << "" << false << "b" << 0;
    QTest::newRow("mostly down") << 3 << edge << QPoint(200, 560) << true << "allow" << false << "b" << 0;
}

void TestNavigationBackSwipe::backDrag() {
    QFETCH(int, depth);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, enabled);
    QFETCH(QString, delegate);
    QFETCH(bool, follows);
    QFETCH(QString, top);
    QFETCH(int, delegateAsked);
    buildStack(depth);
    Delegate answer;
    answer.rule = delegate;
    if (!delegate.isEmpty()) m_nav->interactivePopGestureRecognizer()->setDelegate(&answer);
    m_nav->interactivePopGestureRecognizer()->setEnabled(enabled);
    QPointer<Screen> dragged = static_cast<Screen*>(m_nav->topViewController());
    const int below = m_nav->viewControllers().size() - 2;
    QPointer<QpViewController> under = below >= 0 ? m_nav->viewControllers().at(below) : nullptr;

    press(from);
    moveTo(to);
    if (follows) {
        QCOMPARE(dragged->x(), to.x() - from.x());
        QVERIFY(under->isVisible());   // the screen below shows under the finger
        QCOMPARE(m_log, QStringList());   // no appearance calls while the finger moves
    } else if (dragged) {
        QCOMPARE(dragged->x(), 0);
    }
    release();
    m_env->advance(QpAnimation::kDefaultDurationMs + 50);

    QCOMPARE(topName(), top);
    QCOMPARE(answer.asked, delegateAsked);
    QCOMPARE(m_nav->topViewController()->x(), 0);
    QVERIFY(m_nav->topViewController()->isVisible());
    for (QpViewController* c : m_nav->viewControllers())
        if (c != m_nav->topViewController()) QVERIFY2(!c->isVisible(), qPrintable(static_cast<Screen*>(c)->m_name));
    if (dragged) QCOMPARE(dragged->clicks, 0);   // a drag is not a tap on what it started on
    if (topName() == u"b") {   // nothing happened: the screens heard nothing either
        QVERIFY(!m_nav->interactivePopGestureRecognizer()->isActive());
        QVERIFY(!m_log.contains(u"b.willDisappear"_s));
    }
}

void TestNavigationBackSwipe::popsWithTheAnimation() {
    buildStack(3);
    press(QPoint(5, 230));
    moveTo(QPoint(200, 230));
    release();
    // Released past half the width: the screen slides on by the clock, then the stack pops.
    QCOMPARE(m_screens[u"b"_s]->x(), 195);
    m_env->advance(QpAnimation::kFrameMs * 3);
    const int sliding = m_screens[u"b"_s]->x();
    QVERIFY2(sliding > 195 && sliding < m_nav->width(), qPrintable(QString::number(sliding)));
    QCOMPARE(topName(), u"b"_s);
    QCOMPARE(m_log, QStringList());
    m_env->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(topName(), u"a"_s);
    QVERIFY(m_nav->lastTransitionAnimated());
    QCOMPARE(m_log, (QStringList{"b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear"}));
    QVERIFY(m_screens[u"b"_s].isNull());   // the popped screen is released

    // The same again from "a" takes the stack to its root; there the drag does nothing.
    press(QPoint(2, 300));
    moveTo(QPoint(300, 300));
    release();
    m_env->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(topName(), u"root"_s);
    press(QPoint(2, 300));
    moveTo(QPoint(300, 300));
    release();
    m_env->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(topName(), u"root"_s);
    QCOMPARE(m_screens[u"root"_s]->x(), 0);
}

void TestNavigationBackSwipe::tapAtTheEdgeReachesTheScreen() {
    buildStack(2);
    QCOMPARE(m_nav->childAt(QPoint(3, 230)), m_screens[u"a"_s]->button);
    QTest::mouseClick(m_env->window()->windowHandle(), Qt::LeftButton, {}, windowPoint(QPoint(3, 230)));
    QCOMPARE(m_screens[u"a"_s]->clicks, 1);
    // A small wobble at the edge is still a tap.
    press(QPoint(3, 230));
    moveTo(QPoint(8, 233), 2);
    release();
    QCOMPARE(m_screens[u"a"_s]->clicks, 2);
    QCOMPARE(topName(), u"a"_s);
}

void TestNavigationBackSwipe::screenSwitchesItOffWhileShown() {
    buildStack(2);
    auto* locked = new LockedScreen(u"locked"_s, &m_log);
    m_nav->pushViewController(locked, true);
    QVERIFY(!m_nav->interactivePopGestureRecognizer()->isEnabled());
    press(QPoint(5, 230));
    moveTo(QPoint(300, 230));
    QCOMPARE(locked->x(), 0);
    release();
    m_env->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(m_nav->topViewController(), locked);

    // Its own back item leaves it; the screen below can be dragged back again.
    QTest::mouseClick(m_nav->navigationBar()->backButton(), Qt::LeftButton);
    QVERIFY(m_nav->interactivePopGestureRecognizer()->isEnabled());
    QCOMPARE(topName(), u"a"_s);
    press(QPoint(5, 230));
    moveTo(QPoint(300, 230));
    release();
    m_env->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(topName(), u"root"_s);

    // Switched off during a drag: the screen slides back.
    m_nav->pushViewController(screen(u"a"_s), false);
    press(QPoint(5, 230));
    moveTo(QPoint(300, 230));
    QCOMPARE(m_screens[u"a"_s]->x(), 295);
    m_nav->interactivePopGestureRecognizer()->setEnabled(false);
    release();
    m_env->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(topName(), u"a"_s);
    QCOMPARE(m_screens[u"a"_s]->x(), 0);
}

QTEST_MAIN(TestNavigationBackSwipe)
#include "tst_navigation_back_swipe.moc"
