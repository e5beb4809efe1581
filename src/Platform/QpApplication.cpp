#include "QpApplication.h"
#include <QCoreApplication>
#include <QDesktopServices>

namespace {
struct AppState {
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
    if (!url.isValid() || url.isEmpty()) return false;
    app().opened.append(url);
    if (app().opener) return app().opener(url);
    return QDesktopServices::openUrl(url);
}

bool QpApplication::canOpenURL(const QUrl& url) { return url.isValid() && !url.scheme().isEmpty(); }

void QpApplication::setUrlOpener(UrlOpener opener) { app().opener = std::move(opener); }
QList<QUrl> QpApplication::openedURLs() { return app().opened; }
void QpApplication::clearOpenedURLs() { app().opened.clear(); }

void QpApplication::exitProcess(int code) {
    if (app().exitHook) {
        app().exitHook(code);
        return;
    }
    QCoreApplication::exit(code);
}

void QpApplication::setExitHook(ExitHook hook) { app().exitHook = std::move(hook); }

int QpApplication::applicationIconBadgeNumber() { return app().badge; }
void QpApplication::setApplicationIconBadgeNumber(int number) { app().badge = qMax(0, number); }
QpApplication::State QpApplication::applicationState() { return app().state; }
void QpApplication::setApplicationState(State state) { app().state = state; }

bool QpApplication::deliverOpenURL(const QUrl& url, const QString& sourceApplication) {
    return app().delegate ? app().delegate->openURL(url, sourceApplication) : false;
}

void QpApplication::deliverRemoteNotification(const QVariantMap& userInfo) {
    if (app().delegate) app().delegate->didReceiveRemoteNotification(userInfo);
}
