#pragma once
// What the journey walks share: the whole application as `bash scripts/run` starts it, against the
// real sandbox, and a user's hands and eyes. A user finds what to tap by the text shown on the
// screen, taps and drags through the window (press, moves and release go where the window sends
// them), types on the keyboard, and waits: the manual clock moves animations and timers on while
// the sandbox's answers arrive.
#include "AppDelegate.h"
#include "FrameWorkViewController.h"
#include "QpAnimation.h"
#include "QpApplication.h"
#include "QpButton.h"
#include "QpCollectionViewCell.h"
#include "QpTableViewCell.h"
#include "QpImageLoader.h"
#include "QpLaunchMainViewController.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPaymentClient.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpWindow.h"
#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>

namespace QpJourney {

// The application against a freshly started sandbox, launched as the program's main() launches it.
class Walk {
public:
    // Starts the sandbox and builds the application; false (with the reason) when the sandbox does not start.
    bool start(QString* why) {
        m_sandbox = std::make_unique<QpTestSandbox>();
        if (!m_sandbox->start({QStringLiteral("--quiet")}, why)) return false;
        m_app = std::make_unique<QpTestApp>();
        // A first installation: the home page's introduction has not been seen.
        QpUserDefaults::standard().removeObjectForKey(QStringLiteral("isShowIntroduce"));
        m_sandbox->pointApplication();
        QpApplication::setDelegate(&m_app->delegate());
        m_app->delegate().didFinishLaunching({});
        // The provider's cashier stand-in has its results signed by the sandbox (the development
        // settings name the sandbox of `bash scripts/run`; this one runs on its own port).
        QpPaymentClient::setSigner(QpPaymentClient::serviceSigner(
            QUrl(QStringLiteral("http://127.0.0.1:%1/provider/sign").arg(m_sandbox->port()))));
        return true;
    }
    ~Walk() {
        QpPaymentClient::setSigner({});
        QpApplication::setDelegate(nullptr);
        m_app.reset();
        m_sandbox.reset();
    }

    QpTestApp& app() { return *m_app; }
    QpTestSandbox& sandbox() { return *m_sandbox; }
    QpWindow* window() { return m_app->env().window(); }

    // The launch page as the first scene, as main() shows it.
    void launch() {
        window()->setRootViewController(new QpNavigationController(new QpLaunchMainViewController));
    }
    FrameWorkViewController* frame() { return qobject_cast<FrameWorkViewController*>(window()->rootViewController()); }
    // The stack the user sees: the selected tab's, or the launch stack before the frame.
    QpNavigationController* stack() {
        if (FrameWorkViewController* f = frame()) return f->getNavigationController();
        auto* root = window()->rootViewController();
        return qobject_cast<QpNavigationController*>(root);
    }
    QpViewController* top() {
        QpNavigationController* nav = stack();
        return nav ? nav->topViewController() : nullptr;
    }
    QString topName() {
        QpViewController* t = top();
        return t ? QString::fromLatin1(t->metaObject()->className()) : QString();
    }

    // Lets time pass as a user waits: animations end, timers fire, answers and pictures arrive.
    void settle(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            m_app->advance(QpAnimation::kDefaultDurationMs + 50);
            m_app->waitForIdle();
        }
        (void)QTest::qWaitFor([] { return QpImageLoader::shared()->pendingDownloads() == 0; }, 5000);
        QCoreApplication::processEvents();
    }
    // Waits (moving the clock on) until the condition holds; false after `rounds` waits that also
    // let the sandbox's answers arrive (a second of real time at most, so a slow machine passes too).
    bool waitUntil(const std::function<bool()>& condition, int rounds = 40) {
        for (int i = 0; i < rounds; ++i) {
            if (condition()) return true;
            settle(1);
            if (!condition()) (void)QTest::qWaitFor(condition, 250);
        }
        return condition();
    }

    // The window a widget shows in (a pop-up may have its own).
    static QWidget* windowOf(QWidget* w) { return w ? w->window() : nullptr; }

    // The part of the widget a user can see: inside every parent and inside its window.
    static QRect visibleRect(QWidget* w) {
        QWidget* top = windowOf(w);
        if (!w || !top || !w->isVisible()) return {};
        QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
            r &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
        return r & top->rect();
    }
    // True when a tap at the widget's visible centre reaches it (nothing lies over it).
    static bool reachable(QWidget* w) {
        const QRect r = visibleRect(w);
        if (r.isEmpty()) return false;
        QWidget* hit = windowOf(w)->childAt(r.center());
        return hit && (hit == w || w->isAncestorOf(hit) || hit->isAncestorOf(w));
    }
    static QString textOf(QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w)) return QpTestUi::labelText(l);
        if (auto* b = qobject_cast<QpButton*>(w)) return b->text().isEmpty() ? b->currentTitle() : b->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().isEmpty() ? e->placeholderText() : e->text();
        return {};
    }
    // Every window a user may see now: the key window and any pop-up shown over it.
    QList<QWidget*> shownWindows() {
        QList<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != window()) out << w;
        out << window();
        return out;
    }
    // The visible widgets showing `text` (equal, or containing it when `partial`), topmost window first.
    QList<QWidget*> findAll(const QString& text, bool partial = false) {
        QList<QWidget*> found;
        for (QWidget* root : shownWindows())
            for (QWidget* w : root->findChildren<QWidget*>()) {
                const QString t = textOf(w).simplified();
                if (t.isEmpty() || (partial ? !t.contains(text) : t != text)) continue;
                if (!visibleRect(w).isEmpty()) found << w;
            }
        return found;
    }
    // The first widget showing `text` that a tap reaches, a button before a label; null when there is
    // none. With `inList`, only what a list or grid shows (a row, not a caption above it).
    QWidget* find(const QString& text, bool partial = false, bool inList = false) {
        QList<QWidget*> all = findAll(text, partial);
        // What the navigation bar shows is a title, not something to tap.
        all.removeIf([](QWidget* w) {
            for (QWidget* p = w; p; p = p->parentWidget())
                if (qobject_cast<QpNavigationBar*>(p)) return qobject_cast<QLabel*>(w) != nullptr;
            return false;
        });
        if (inList)
            all.removeIf([](QWidget* w) {
                for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                    if (qobject_cast<QpTableViewCell*>(p) || qobject_cast<QpCollectionViewCell*>(p)) return false;
                return true;
            });
        for (QWidget* w : all)
            if (qobject_cast<QAbstractButton*>(w) && reachable(w)) return w;
        for (QWidget* w : all)
            if (reachable(w)) return w;
        return nullptr;
    }
    bool shows(const QString& text, bool partial = false) { return !findAll(text, partial).isEmpty(); }
    // Every text the user can read now (for failure messages).
    QString screenText() {
        QStringList out;
        for (QWidget* root : shownWindows())
            for (QWidget* w : root->findChildren<QWidget*>()) {
                const QString t = textOf(w).simplified();
                if (!t.isEmpty() && !visibleRect(w).isEmpty()) out << t;
            }
        out.removeDuplicates();
        return topName() + u": " + out.join(u" | ");
    }

    // A finger press and release at a point of a window.
    void tapAt(QWidget* win, QPoint point) {
        QWindow* handle = win->windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, {}, point);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }
    void tap(QWidget* w) { tapAt(windowOf(w), visibleRect(w).center()); }
    // A drag through the window from one point to another in small steps, then release.
    void drag(QWidget* win, QPoint from, QPoint to, int steps = 15) {
        QWindow* handle = win->windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(handle, from + (to - from) * i / steps);
            m_app->advance(16);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }
    // Drags a page up by `dy` pixels with the finger at the middle of the widget.
    void dragUp(QWidget* over, int dy) {
        const QRect r = visibleRect(over);
        const QPoint from(r.center().x(), r.bottom() - r.height() / 5);
        drag(windowOf(over), from, from - QPoint(0, dy));
        settle(2);
    }
    // The back swipe: a drag from the left edge of the window to the right.
    void backSwipe() {
        const int y = window()->height() / 2;
        drag(window(), QPoint(2, y), QPoint(window()->width() * 3 / 4, y));
        settle();
    }
    // The back button at the left of the navigation bar.
    void tapBack() {
        tapAt(window(), QPoint(24, 42));
        settle();
    }
    // Taps into a field and types, as on the keyboard.
    void typeInto(QLineEdit* field, const QString& text) {
        tap(field);
        field->selectAll();
        // Latin keys are typed; Chinese comes from the input method as committed text, as a
        // phone's pinyin keyboard hands it over.
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClicks(field, QString(c));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(field, &commit);
            }
        }
        QCoreApplication::processEvents();
    }

    // Taps the reachable widget showing `text`; says what the screen shows when there is none.
    bool tapText(const QString& text, bool partial = false, bool inList = false) {
        QWidget* w = nullptr;
        waitUntil([&] { return (w = find(text, partial, inList)) != nullptr; });
        if (!w) {
            qWarning().noquote() << "no" << text << "on" << screenText();
            return false;
        }
        tap(w);
        return true;
    }

    // Saves the step's picture (QP_SCREENSHOTS).
    void shot(const QString& name) {
        settle(1);
        QpTestUi::screenshot(window(), name);
    }

private:
    std::unique_ptr<QpTestSandbox> m_sandbox;
    std::unique_ptr<QpTestApp> m_app;
};

}  // namespace QpJourney

// The walks' steps, for a test class holding its Walk as m_walk: each fails with what the screen shows.
#define TAP(text) QVERIFY2(m_walk.tapText(text), qPrintable(u"tap "_s + (text)))
#define TAP_PART(text) QVERIFY2(m_walk.tapText(text, true), qPrintable(u"tap "_s + (text)))
#define TAP_ROW(text) QVERIFY2(m_walk.tapText(text, false, true), qPrintable(u"tap row "_s + (text)))
#define TAP_ROW_PART(text) QVERIFY2(m_walk.tapText(text, true, true), qPrintable(u"tap row "_s + (text)))
#define SEES(text) QVERIFY2(m_walk.waitUntil([&] { return m_walk.shows(text); }), qPrintable(u"expected "_s + (text) + u" on "_s + m_walk.screenText()))
#define SEES_PART(text) QVERIFY2(m_walk.waitUntil([&] { return m_walk.shows(text, true); }), qPrintable(u"expected "_s + (text) + u" on "_s + m_walk.screenText()))
#define ON(cls) QVERIFY2(m_walk.waitUntil([&] { return m_walk.topName() == QLatin1String(cls); }), qPrintable(u"expected " cls u" on top, not "_s + m_walk.screenText()))
