#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "QpModelBase.h"
#include "QpModelEmployee.h"
#include "QpModelList.h"
#include "QpModelMerchantTypeItem.h"
#include "QpModelProductCategoryItem.h"
#include "QpModelRef.h"
#include "QpModelSummaryReport.h"
#include "QpModelUser.h"

class QpSessionUi;

// The signed-in user and what follows from it: the user and employee records, the login flags, the
// last summary report, the category lists of the system cache and the sign-in state machine. Stored
// session values (tokens, user name, password) live in QpUtility; the flags derived from them are
// computed on every call. Screens are asked for through the installed QpSessionUi.
//
// The newest live instance is the shared one; when it goes, the one made before it is shared again.
class QpSession : public QObject {
    Q_OBJECT
public:
    explicit QpSession(QObject* parent = nullptr);
    ~QpSession() override;

    // The shared session; made on first use when none exists yet, so it is never null.
    static QpSession* instance();

    // The screens the session asks for; null until the delegate installs itself.
    QpSessionUi* ui() const { return m_ui; }
    void setUi(QpSessionUi* ui) { m_ui = ui; }
    // Asks the screens of the shared session for the share sheet of a merchant, store detail,
    // product detail or charity detail; nothing happens without them.
    static void share(const QpModelRef<QpModelBase>& info);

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

    // The categories of the system cache, each led by the local entry "全部分类".
    const QpModelList<QpModelMerchantTypeItem>& merchantCategoryList() const { return m_merchantCategoryList; }
    QpModelList<QpModelMerchantTypeItem>& merchantCategoryList() { return m_merchantCategoryList; }
    void setMerchantCategoryList(const QpModelList<QpModelMerchantTypeItem>& list) { m_merchantCategoryList = list; }
    const QpModelList<QpModelProductCategoryItem>& productCategoryList() const { return m_productCategoryList; }
    QpModelList<QpModelProductCategoryItem>& productCategoryList() { return m_productCategoryList; }
    void setProductCategoryList(const QpModelList<QpModelProductCategoryItem>& list) { m_productCategoryList = list; }

    // --- Derived flags ---
    bool mineIsLoginUser() const;    // a registered user's session token is stored
    bool mineIsLoginGuest() const;   // a guest session token is stored
    bool mineIsLogin() const;        // either of the two
    bool mineIsGuest() const;        // the stored user name or password is missing or empty
    bool mineIsEmployee() const;     // a user and an employee are held and the user is activated

    // Setters that clear stored session values; each acts only for the value named.
    void setMineIsLoginUser(bool value);
    void setMineIsLoginGuest(bool value);
    void setMineIsLogin(bool value);
    void setMineIsGuest(bool value);
    void setMineIsEmployee(bool value);

    // --- The sign-in state machine ---
    // Brings the stored session into a state the decision step can trust: a user's token stored
    // without the user it belongs to (no user name or password), or settings that could not be read,
    // sign the user out completely (both tokens, the password and the records go; the next login step
    // signs in as a new guest). Run at launch before the first request and by every decision step.
    void reconcileStoredSession();
    // Runs the decision step a tenth of a second later (after showing the screen a push left waiting).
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
    // The server-address check: a successful answer replaces the stored address list (and the
    // clients when it says so); the block gets whether the answer was successful.
    static void checkCDNWithBlock(std::function<void(bool)> block);

    // A short line for the user over the current screen (through the installed screens).
    void tell(const QString& message);

    // The account name of a guest sign-in without a push token is derived from this setting.
    static QString guestFallbackText();
    static const QString kSysCacheSyncTimeKey;   // "sysCacheSyncTime"

private:
    void openLoginScreen(bool forceSetGesture, bool setGesture);
    void signOutCompletely();
    bool dropUser();
    void requestUserInfo();
    void guestSignin();

    QPointer<QpSession> m_previous;
    QpSessionUi* m_ui = nullptr;
    bool m_mineIsLoginingUser = false;
    bool m_mineIsLoginingGuest = false;
    QpModelRef<QpModelUser> m_mineUser;
    QpModelRef<QpModelEmployee> m_mineEmployee;
    QpModelRef<QpModelSummaryReport> m_mineSumaryReport;
    QpModelList<QpModelMerchantTypeItem> m_merchantCategoryList;
    QpModelList<QpModelProductCategoryItem> m_productCategoryList;
};
