#pragma once
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

// The callbacks the platform makes on the application's delegate.
class QpApplicationDelegate {
public:
    virtual ~QpApplicationDelegate() = default;
    virtual bool didFinishLaunching(const QVariantMap& launchOptions) { return true; }
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void didBecomeActive() {}
    virtual void willTerminate() {}
    virtual bool openURL(const QUrl& url, const QString& sourceApplication) { return false; }
    virtual void didRegisterForRemoteNotifications(const QByteArray& deviceToken) {}
    virtual void didFailToRegisterForRemoteNotifications(const QString& error) {}
    virtual void didReceiveRemoteNotification(const QVariantMap& userInfo) {}
};

// Process-level services: the delegate, opening URLs in other applications, the icon badge
// and ending the process. Tests replace the URL opener and the exit hook.
class QpApplication {
public:
    enum class State { Active, Inactive, Background };

    static QpApplicationDelegate* delegate();
    static void setDelegate(QpApplicationDelegate* delegate);

    using UrlOpener = std::function<bool(const QUrl&)>;
    static bool openURL(const QUrl& url);
    static bool canOpenURL(const QUrl& url);
    static void setUrlOpener(UrlOpener opener);   // empty: the desktop's default handler
    static QList<QUrl> openedURLs();               // every URL asked to open, in order
    static void clearOpenedURLs();

    using ExitHook = std::function<void(int code)>;
    static void exitProcess(int code);
    static void setExitHook(ExitHook hook);        // empty: quit the event loop with the code

    static int applicationIconBadgeNumber();
    static void setApplicationIconBadgeNumber(int number);
    static State applicationState();
    static void setApplicationState(State state);   // records the state, tells nobody
    // Moves to a new state and tells the delegate of each step on the way, as the platform does:
    // active -> inactive (willResignActive) -> background (didEnterBackground), and back through
    // willEnterForeground and didBecomeActive.
    static void changeApplicationState(State state);
    // Follows the window system's application state (focus, hiding) from now on.
    static void followWindowSystemState();

    // Delivery from the platform to the delegate (the launcher, the URL handler, tests).
    static bool deliverOpenURL(const QUrl& url, const QString& sourceApplication = {});
    static void deliverRemoteNotification(const QVariantMap& userInfo);
};
