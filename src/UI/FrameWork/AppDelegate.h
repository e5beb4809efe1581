#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "QpApplication.h"
#include "QpModelBase.h"
#include "QpModelRef.h"
#include "QpNetworking.h"
#include "QpSessionProvider.h"
#include "QpSessionUi.h"
#include <functional>

// URL return, payment report and sharing.
#include "QpActionSheetDelegate.h"
#include "QpMessagingClient.h"

class QpSession;
class QpViewController;
class QpWindow;

// The application's delegate, alive for the whole process: the application callbacks, the status hook
// of every answer, URL and push routing, the share sheet, the push device token, the language and its
// string tables, and the screen a push opened early. It owns the session (QpSession) and is the
// session's QpSessionUi: it opens the screens the session asks for.
//
// The newest live instance is the shared one (the launcher also makes it the application's
// delegate); when it goes, the one made before it is shared again. The shared one serves the
// utility layer's text lookup and device-token reads.
class AppDelegate : public QObject,
                    public QpApplicationDelegate,
                    public QpSessionProvider,
                    public QpNetworkingStatusHook,
                    public QpSessionUi,
                    public QpActionSheetDelegate,
                    public QpMessagingClientDelegate {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The shared delegate; made on first use when none exists yet, so it is never null.
    static AppDelegate* sharedDelegate();
    // The session this delegate owns and serves as its QpSessionUi.
    QpSession* session() const { return m_session; }

    // The user-defaults key of the language: "1" Chinese, "0" English.
    static const QString kLanguageTypeKey;

    // Reads the language setting and loads both string tables from the bundle.
    void initLanguage();
    // A bundled string table "<name>.strings" (a property-list dictionary); nullopt when the
    // resource is missing or is not a dictionary. Entries that are not text are skipped.
    static std::optional<QpStringTable> loadStringTable(const QString& name);
    static std::optional<QpStringTable> stringTableFromData(const QByteArray& data);

    // --- Fields ---
    QpWindow* window() const override;
    void setWindow(QpWindow* window);
    // The delegate's window, else the key window (null when there is none).
    QpWindow* shownWindow() const;

    QString deviceToken() const override { return m_deviceToken; }
    void setDeviceToken(const QString& token) { m_deviceToken = token; }

    qint64 languageType() const override { return m_languageType; }
    void setLanguageType(qint64 type) { m_languageType = type; }
    const std::optional<QpStringTable>& englishlanguage() const override { return m_englishlanguage; }
    void setEnglishlanguage(std::optional<QpStringTable> table) { m_englishlanguage = std::move(table); }
    const std::optional<QpStringTable>& chineselanguage() const override { return m_chineselanguage; }
    void setChineselanguage(std::optional<QpStringTable> table) { m_chineselanguage = std::move(table); }

    QpViewController* launchController() const;
    void setLaunchController(QpViewController* controller);

    QWidget* shareView() const { return m_shareView; }
    void setShareView(QWidget* view) { m_shareView = view; }
    // The detail being shared (merchant, store, product or charity detail).
    const QpModelRef<QpModelBase>& shareInfo() const { return m_shareInfo; }
    void setShareInfo(const QpModelRef<QpModelBase>& info) { m_shareInfo = info; }

    // --- Launch (AppDelegateLaunch.cpp) ---
    bool didFinishLaunching(const QVariantMap& launchOptions) override;
    // Tell the map package that the application leaves and regains the foreground.
    void willResignActive() override;
    void didBecomeActive() override;

    // --- The screens the session asks for (AppDelegateLogin.cpp) ---
    void showSignIn(bool forceSetGesture, bool setGesture) override;
    void showGesture() override;
    void showHome() override;
    void showWaitingScreen() override;

    // --- Server statuses, address list and version (AppDelegateStatus.cpp) ---
    bool handleNetWorkingError(QpResponse& response, const QpError& error) override;
    void checkUpdateAndService(bool quiet, std::function<void(bool)> complete) override;
    // The manifest link of a download address; empty when the address is not http or https.
    static QString downloadLink(const QString& downloadUrl);

    // --- Push and messages (AppDelegatePush.cpp) ---
    // Registers for pushes with badge, sound and alert. Pushes are posted to the screens under the
    // names QpMessageStore declares.
    void initPush();
    // Keeps the token as upper-case hexadecimal text; a later token replaces it.
    void didRegisterForRemoteNotifications(const QByteArray& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(const QString& error) override;
    void didReceiveRemoteNotification(const QVariantMap& userInfo) override;
    // The push that started the application (launch options' QpPushService::kLaunchOptionsRemoteNotificationKey).
    void lanchingNotificationProcess(const QVariantMap& launchOptions);
    // isLaunch: the application was not active (opened from the push, or in the background);
    // isAppLaunch: the push started the application.
    void handlePushNotification(const QVariantMap& payload, bool isLaunch, bool isAppLaunch);
    void doHandlePushNotification(const QpModelRef<QpModelBase>& model, bool isLaunch, bool isAppLaunch);
    // The status-bar banner for 3 s; when one is up, the text waits 4 s and then shows.
    void showStatus(const QString& text);
    void notifyControllerToHandle(const QpModelRef<QpModelBase>& model, const QString& pushType);
    // Shows a toast over the window's top view.
    void toast(const QString& message);
    void showNotice(const QString& text) override { toast(text); }

    // --- URL return and sharing (AppDelegateURL.cpp, AppDelegateShare.cpp) ---
    // URLs opened by another application: the messaging application's go to its client, the payment
    // return (host "safepay") from the provider's application to the payment hand-off; any other URL
    // is accepted and ignored.
    bool openURL(const QUrl& url, const QString& sourceApplication) override;
    // The identifier registered with the messaging application (from the settings file).
    static QString messagingAppId();
    // Opens the share sheet for a merchant, store detail, product detail or charity detail.
    void shareInfo(const QpModelRef<QpModelBase>& info) override;
    void didClickOnImageIndex(int index) override;
    void onReq(const QpMessagingRequest& request) override;
    void onResp(const QpMessagingResponse& response) override;
    static const QString kShareFailedTitle;     // "无法分享"
    static const QString kShareFailedMessage;   // "请安装微信客户端进行分享。"

private:
    void pushOnCurrentTab(QpViewController* controller);

    QPointer<AppDelegate> m_previous;
    QpSession* m_session = nullptr;
    QPointer<QpWindow> m_window;
    QString m_deviceToken;
    qint64 m_languageType = 0;
    std::optional<QpStringTable> m_englishlanguage;
    std::optional<QpStringTable> m_chineselanguage;
    QPointer<QpViewController> m_launchController;
    QPointer<QWidget> m_shareView;
    QpModelRef<QpModelBase> m_shareInfo;
};
