#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "QpApplication.h"
#include "QpModelBase.h"
#include "QpModelEmployee.h"
#include "QpModelList.h"
#include "QpModelMerchantTypeItem.h"
#include "QpModelProductCategoryItem.h"
#include "QpModelPushMessage.h"
#include "QpModelRef.h"
#include "QpModelSummaryReport.h"
#include "QpModelUser.h"
#include "QpNetworking.h"
#include "QpSessionProvider.h"
#include <functional>

// URL return, payment report and sharing.
#include "QpActionSheetDelegate.h"
#include "QpMessagingClient.h"
#include "QpPaymentResult.h"

class QpViewController;
class QpWindow;

// The one object that lives for the whole process and holds the session: the signed-in user and
// employee records, the login flags, the last summary report, the category lists of the system
// cache, the push device token, the language and its string tables, the screen a push opened
// early and the share sheet. Stored session values (tokens, user name, password) live in QpUtility; the flags
// derived from them are computed on every call.
//
// The newest live instance is the shared one (the launcher also makes it the application's
// delegate); when it goes, the one made before it is shared again. The shared one serves the
// utility layer's text lookup and device-token reads.
class AppDelegate : public QObject,
                    public QpApplicationDelegate,
                    public QpSessionProvider,
                    public QpNetworkingStatusHook,
                    public QpActionSheetDelegate,
                    public QpMessagingClientDelegate {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The shared delegate; made on first use when none exists yet, so it is never null.
    static AppDelegate* sharedDelegate();

    // The user-defaults key of the language: "1" Chinese, "0" English.
    static const QString kLanguageTypeKey;

    // Reads the language setting and loads both string tables from the bundle.
    void initLanguage();
    // A bundled string table "<name>.strings" (a property-list dictionary); nullopt when the
    // resource is missing or is not a dictionary. Entries that are not text are skipped.
    static std::optional<QpStringTable> loadStringTable(const QString& name);
    static std::optional<QpStringTable> stringTableFromData(const QByteArray& data);

    // --- Fields ---
    QpWindow* window() const;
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

    bool mineIsLoginingUser() const { return m_mineIsLoginingUser; }
    void setMineIsLoginingUser(bool logining) { m_mineIsLoginingUser = logining; }
    bool mineIsLoginingGuest() const { return m_mineIsLoginingGuest; }
    void setMineIsLoginingGuest(bool logining) { m_mineIsLoginingGuest = logining; }

    // The signed-in account; absent before a sign-in or user-information answer and after sign-out.
    const QpModelRef<QpModelUser>& mineUser() const { return m_mineUser; }
    void setMineUser(const QpModelRef<QpModelUser>& user) { m_mineUser = user; }
    // The employee record of the signed-in user; absent for guests.
    const QpModelRef<QpModelEmployee>& mineEmployee() const { return m_mineEmployee; }
    void setMineEmployee(const QpModelRef<QpModelEmployee>& employee) { m_mineEmployee = employee; }
    const QpModelRef<QpModelSummaryReport>& mineSumaryReport() const { return m_mineSumaryReport; }
    void setMineSumaryReport(const QpModelRef<QpModelSummaryReport>& report) { m_mineSumaryReport = report; }

    QpViewController* launchController() const;
    void setLaunchController(QpViewController* controller);

    // The categories of the system cache, each led by the local entry "全部分类".
    const QpModelList<QpModelMerchantTypeItem>& merchantCategoryList() const { return m_merchantCategoryList; }
    QpModelList<QpModelMerchantTypeItem>& merchantCategoryList() { return m_merchantCategoryList; }
    void setMerchantCategoryList(const QpModelList<QpModelMerchantTypeItem>& list) { m_merchantCategoryList = list; }
    const QpModelList<QpModelProductCategoryItem>& productCategoryList() const { return m_productCategoryList; }
    QpModelList<QpModelProductCategoryItem>& productCategoryList() { return m_productCategoryList; }
    void setProductCategoryList(const QpModelList<QpModelProductCategoryItem>& list) { m_productCategoryList = list; }

    QWidget* shareView() const { return m_shareView; }
    void setShareView(QWidget* view) { m_shareView = view; }
    // The detail being shared (merchant, store, product or charity detail).
    const QpModelRef<QpModelBase>& shareInfo() const { return m_shareInfo; }
    void setShareInfo(const QpModelRef<QpModelBase>& info) { m_shareInfo = info; }

    // --- Derived flags ---
    bool mineIsLoginUser() const;    // a registered user's session token is stored
    bool mineIsLoginGuest() const;   // a guest session token is stored
    bool mineIsLogin() const;        // either of the two
    bool mineIsGuest() const;        // the stored user name or password is missing or empty
    bool mineIsEmployee() const;     // a user and an employee are held and the user is activated

    // --- Launch (AppDelegateLaunch.cpp) ---
    bool didFinishLaunching(const QVariantMap& launchOptions) override;
    // Tell the map package that the application leaves and regains the foreground.
    void willResignActive() override;
    void didBecomeActive() override;

    // --- Login and session (AppDelegateLogin.cpp) ---
    // The sign-in state machine: runs the decision step a tenth of a second later.
    void login(bool user, bool isPrompt, bool forceSetGesture);
    void doLogin(bool user, bool isPrompt, bool forceSetGesture);
    void logout(bool user, bool forceSetGesture);
    bool checkLogined(bool prompt);
    void toHomePage();
    // Returns the cached report; with update, asks the server and merges the answer into it.
    QpModelRef<QpModelSummaryReport> getSumaryReport(bool update, std::function<void(bool)> complete,
                                                     bool containsPrivatesSummary, bool containsShoppingCartSummary,
                                                     bool containsMessageSummary, bool containsOrderSummary);
    void requestSysCache();
    // Setters that clear stored session values; each acts only for the value named.
    void setMineIsLoginUser(bool value);
    void setMineIsLoginGuest(bool value);
    void setMineIsLogin(bool value);
    void setMineIsGuest(bool value);
    void setMineIsEmployee(bool value);
    // The account name of a guest sign-in without a push token is derived from this setting.
    static QString guestFallbackText();
    static const QString kGestureFinalSaveKey;   // "gestureFinalSaveKey"
    static const QString kSysCacheSyncTimeKey;   // "sysCacheSyncTime"

    // --- Server statuses, address list and version (AppDelegateStatus.cpp) ---
    bool handleNetWorkingError(QpResponse& response, const QpError& error) override;
    void checkCDNWithBlock(std::function<void(bool)> block);
    void checkUpdateAndService(bool quiet, std::function<void(bool)> complete);
    // The manifest link of a download address; empty when the address is not http or https.
    static QString downloadLink(const QString& downloadUrl);

    // --- Push and messages (AppDelegatePush.cpp) ---
    // The pushes posted to the screens: "message" carries a QpModelPushMessage, "order" a
    // QpModelPushNotification, each as a QpModelRef<QpModelObject> under "pushContent" of the user info.
    static const QString kPushContentKey;       // "pushContent"
    static const QString kMessageNotification;  // "message"
    static const QString kOrderNotification;    // "order"
    using QpPushMessages = QList<QpModelRef<QpModelPushMessage>>;
    // Registers for pushes with badge, sound and alert.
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
    // Pulls the messages after the current user's newest stored one; the completion gets the list (absent
    // after a transport error) and is not called when the status hook handled the answer.
    void getMessagesFromServer(std::function<void(const QpModelList<QpModelPushMessage>&)> completion);
    void saveMessageToDB(const QpModelList<QpModelPushMessage>& messages);
    // The stored, not deleted messages of the current user and those to everybody.
    QpPushMessages getMessageFromDB() const;
    // Calls the block at once with the stored messages; with update, pulls, stores, and calls it again.
    void getMessagesFromDBUpdate(bool update, std::function<void(const QpPushMessages&)> block);
    // The current user's unread count, also given to the block; with update, the block gets the count
    // again after a pull.
    int getUnreadMessageNumUpdate(bool update, std::function<void(int)> block);

    // Shows a toast over the window's top view.
    void toast(const QString& message);

    // --- URL return, payment report and sharing (AppDelegateURL.cpp, AppDelegateShare.cpp) ---
    static const QString kPayResultShow;   // "payResultShow": object YES for a verified payment, NO otherwise
    // URLs opened by another application: the messaging application's go to its client, the payment
    // return (host "safepay") to the payment provider's client; any other URL is accepted and ignored.
    bool openURL(const QUrl& url, const QString& sourceApplication) override;
    // The application's own URL scheme, to which the provider's application returns ("kelmoVindu").
    static const QString kPaymentScheme;
    // The hand-off the payment screens share: records the order string as pending and gives it to
    // the payment provider's client; the provider's answer, through the return URL or the callback,
    // runs handlePaymentResult.
    void pay(const QString& orderString);
    // The result handling of both ways back: a result counts only while a hand-off is pending and
    // for its order; no result text posts NO; a verified 9000 that says success is reported and
    // posts YES; a 9000 whose signature fails posts nothing and keeps the hand-off pending.
    void handlePaymentResult(const std::optional<QpPaymentResult>& result);
    // The payment result of a return URL whose host is "safepay"; nothing for other hosts.
    std::optional<QpPaymentResult> handleOpenURL(const QUrl& url) const;
    // The payment result carried by the URL's query; nothing when it carries none.
    std::optional<QpPaymentResult> resultFromURL(const QUrl& url) const;
    // Whether the result's signature holds over its result string for the provider's public key.
    bool verifyPaymentResult(const QpPaymentResult& result) const;
    // Reports a verified result to the server; the answer is not read.
    void postToServer(const QpPaymentResult& result);
    // The merchant order number of a result string: the "out_trade_no=" value without its quotes.
    static QString outTradeNo(const QString& resultString);
    // The provider's public key (Base64 DER); the settings file's unless replaced (tests).
    QString paymentPublicKey() const;
    void setPaymentPublicKey(const QString& key) { m_paymentPublicKey = key; }
    // The identifier registered with the messaging application (from the settings file).
    static QString messagingAppId();
    // Opens the share sheet for a merchant, store detail, product detail or charity detail.
    void shareInfo(const QpModelRef<QpModelBase>& info);
    void didClickOnImageIndex(int index) override;
    void onReq(const QpMessagingRequest& request) override;
    void onResp(const QpMessagingResponse& response) override;
    static const QString kShareFailedTitle;     // "无法分享"
    static const QString kShareFailedMessage;   // "请安装微信客户端进行分享。"

private:
    void openLoginScreen(bool forceSetGesture, bool setGesture);
    void openGestureScreen();
    void pushOnCurrentTab(QpViewController* controller);
    void requestUserInfo();
    void guestSignin();

    QPointer<AppDelegate> m_previous;
    QPointer<QpWindow> m_window;
    QString m_deviceToken;
    qint64 m_languageType = 0;
    std::optional<QpStringTable> m_englishlanguage;
    std::optional<QpStringTable> m_chineselanguage;
    bool m_mineIsLoginingUser = false;
    bool m_mineIsLoginingGuest = false;
    QpModelRef<QpModelUser> m_mineUser;
    QpModelRef<QpModelEmployee> m_mineEmployee;
    QpModelRef<QpModelSummaryReport> m_mineSumaryReport;
    QPointer<QpViewController> m_launchController;
    QpModelList<QpModelMerchantTypeItem> m_merchantCategoryList;
    QpModelList<QpModelProductCategoryItem> m_productCategoryList;
    QPointer<QWidget> m_shareView;
    QpModelRef<QpModelBase> m_shareInfo;
    std::optional<QString> m_paymentPublicKey;
};
