/*
 * Keeps process-wide application state in one static record: the delegate, the URL opener, the
 * exit hook, the URLs asked to open, the badge and the lifecycle state. The static methods read
 * and change it directly. changeApplicationState turns a state change into the delegate's
 * lifecycle callbacks. followWindowSystemState feeds Qt's application state into that same path.
 */
#include "QpApplication.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>

namespace {
struct AppState {
    // Not owned; the caller keeps the delegate alive while it is set.
    QpApplicationDelegate* delegate = nullptr;
    QpApplication::UrlOpener opener;
    QpApplication::ExitHook exitHook;
    QList<QUrl> opened;
    int badge = 0;
    QpApplication::State state = QpApplication::State::Active;
};
AppState& app() { static AppState s; return s; }
}

QpApplicationDelegate* QpApplication::delegate() { return app().delegate; }
void QpApplication::setDelegate(QpApplicationDelegate* delegate) { app().delegate = delegate; }

bool QpApplication::openURL(const QUrl& url) {
    // Invalid or empty URLs are refused before they are recorded, so openedURLs never lists them.
    if (!url.isValid() || url.isEmpty()) return false;
    app().opened.append(url);
    // The URL is recorded before the opener runs, so tests see it even when the opener refuses it.
    if (app().opener) return app().opener(url);
    return QDesktopServices::openUrl(url);
}

// Checks only that the URL is valid and has a scheme; no handler is looked up.
bool QpApplication::canOpenURL(const QUrl& url) { return url.isValid() && !url.scheme().isEmpty(); }

void QpApplication::setUrlOpener(UrlOpener opener) { app().opener = std::move(opener); }
QList<QUrl> QpApplication::openedURLs() { return app().opened; }
void QpApplication::clearOpenedURLs() { app().opened.clear(); }

void QpApplication::exitProcess(int code) {
    if (app().exitHook) {
        // The hook replaces quitting; the event loop keeps running.
        app().exitHook(code);
        return;
    }
    QCoreApplication::exit(code);
}

void QpApplication::setExitHook(ExitHook hook) { app().exitHook = std::move(hook); }

int QpApplication::applicationIconBadgeNumber() { return app().badge; }
// Negative numbers are stored as 0.
void QpApplication::setApplicationIconBadgeNumber(int number) { app().badge = qMax(0, number); }
QpApplication::State QpApplication::applicationState() { return app().state; }
void QpApplication::setApplicationState(State state) { app().state = state; }

void QpApplication::changeApplicationState(State state) {
    auto step = [](State next) {
        const State from = app().state;
        // The state is recorded even when there is no delegate to tell.
        app().state = next;
        QpApplicationDelegate* d = app().delegate;
        if (!d) return;
        if (from == State::Active && next == State::Inactive) d->willResignActive();
        else if (from == State::Inactive && next == State::Background) d->didEnterBackground();
        else if (from == State::Background && next == State::Inactive) d->willEnterForeground();
        else if (from == State::Inactive && next == State::Active) d->didBecomeActive();
    };
    // Every change passes through the inactive state.
    if (state != app().state && app().state != State::Inactive) step(State::Inactive);
    if (state != app().state) step(state);
}

void QpApplication::followWindowSystemState() {
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui) return;
    QObject::connect(gui, &QGuiApplication::applicationStateChanged, gui, [](Qt::ApplicationState s) {
        switch (s) {
        case Qt::ApplicationActive: changeApplicationState(State::Active); break;
        case Qt::ApplicationInactive: changeApplicationState(State::Inactive); break;
        // Hidden and suspended both count as background.
        default: changeApplicationState(State::Background); break;
        }
    });
}

bool QpApplication::deliverOpenURL(const QUrl& url, const QString& sourceApplication) {
    // Without a delegate the URL is reported as not handled.
    return app().delegate ? app().delegate->openURL(url, sourceApplication) : false;
}

void QpApplication::deliverRemoteNotification(const QVariantMap& userInfo) {
    if (app().delegate) app().delegate->didReceiveRemoteNotification(userInfo);
}
