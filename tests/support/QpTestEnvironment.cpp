/*
 * Sets up and tears down the per-test sandbox around global application state: file root, user
 * defaults, clock, URL opening and exit hooks. The destructor restores each global in reverse
 * order and reloads the defaults from the unsandboxed root.
 */
#include "QpTestEnvironment.h"
#include "QpApplication.h"
#include "QpClock.h"
#include "QpPaths.h"
#include "QpUserDefaults.h"
#include "QpWindow.h"
#include <QCoreApplication>

QpTestEnvironment::QpTestEnvironment(bool manualClock) : m_exits(std::make_shared<QList<int>>()) {
    QpPaths::setRoot(m_dir.path());
    QpUserDefaults::standard().reload();
    QpClock::setManual(manualClock);
    QpApplication::clearOpenedURLs();
    QpApplication::setUrlOpener([](const QUrl&) { return true; });
    // The hook holds its own share of the list, so the recorded exit codes stay valid for as long
    // as the hook exists.
    auto exits = m_exits;
    QpApplication::setExitHook([exits](int code) { exits->append(code); });
}

QpTestEnvironment::~QpTestEnvironment() {
    // The window goes first and its deferred deletions are flushed while the sandbox paths are
    // still set.
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QpApplication::setUrlOpener({});
    QpApplication::setExitHook({});
    QpClock::setManual(false);
    QpPaths::setRoot(QString());
    QpUserDefaults::standard().reload();
}

QList<QUrl> QpTestEnvironment::openedURLs() const { return QpApplication::openedURLs(); }

QpWindow* QpTestEnvironment::window() {
    // Created on first call and made key once; later calls return the same window.
    if (!m_window) {
        m_window = std::make_unique<QpWindow>();
        m_window->makeKeyAndVisible();
    }
    return m_window.get();
}

void QpTestEnvironment::advance(qint64 ms) {
    QpClock::advance(ms);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
