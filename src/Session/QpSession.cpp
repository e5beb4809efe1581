// The session: its records, the flags derived from the stored values, the sign-in state machine,
// the summary report and the system cache.
#include "QpSession.h"
#include "QpAlertView.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpClock.h"
#include "QpGesturePatternStore.h"
#include "QpMessageStore.h"
#include "QpModelCheckCDN.h"
#include "QpModelGetUserInfo.h"
#include "QpModelSignin.h"
#include "QpModelSystemCache.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpPersistence.h"
#include "QpSessionToken.h"
#include "QpSessionUi.h"
#include "QpSetting.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

const QString QpSession::kSysCacheSyncTimeKey = u"sysCacheSyncTime"_s;

namespace {
const QString kPromptMessage = u"您尚未登录，是否登录"_s;
const QString kSessionKeptMessage = u"已退出登录，但本机仍保存着登录信息"_s;

// The newest live session.
QPointer<QpSession>& current() {
    static QPointer<QpSession> session;
    return session;
}
}  // namespace

QpSession::QpSession(QObject* parent) : QObject(parent), m_previous(current()) { current() = this; }

QpSession::~QpSession() {
    if (current() == this) current() = m_previous;
}

QpSession* QpSession::instance() {
    if (!current()) new QpSession;   // lives as long as the process
    return current();
}

void QpSession::share(const QpModelRef<QpModelBase>& info) {
    if (QpSessionUi* screens = instance()->ui()) screens->shareInfo(info);
}

bool QpSession::mineIsLoginUser() const { return !QpUtility::getLoginToken().isEmpty(); }

bool QpSession::mineIsLoginGuest() const { return !QpUtility::getLoginTokenGuest().isEmpty(); }

bool QpSession::mineIsLogin() const { return mineIsLoginUser() || mineIsLoginGuest(); }

bool QpSession::mineIsGuest() const {
    return QpUtility::getUserName().isEmpty() || QpUtility::getPassword().isEmpty();
}

bool QpSession::mineIsEmployee() const {
    return m_mineUser.has() && m_mineEmployee.has() && m_mineUser->activeFlag;
}

// The sign-in screen; `setGesture` says whether its gesture demand is given at all.
void QpSession::openLoginScreen(bool forceSetGesture, bool setGesture) {
    if (m_ui) m_ui->showSignIn(forceSetGesture, setGesture);
}

QString QpSession::guestFallbackText() {
    return QpSetting::settingValue(u"guest-fallback-text"_s).toString();
}

// --- Flag setters ---
// The tokens change through QpSessionToken, which keeps the live API clients on the token in force.

void QpSession::setMineIsLoginUser(bool value) {
    if (!value) QpSessionToken::setLoginToken(QString());
}

void QpSession::setMineIsLoginGuest(bool value) {
    if (!value) QpSessionToken::setLoginTokenGuest(QString());
}

void QpSession::setMineIsLogin(bool value) {
    if (!value) QpSessionToken::clear();
}

void QpSession::setMineIsGuest(bool value) {
    if (value) dropUser();
}

// The registered user goes: the password, the user's token and the records. The session ends in memory
// whatever the disk does; false tells that the stored password or token could not be removed.
bool QpSession::dropUser() {
    const bool password = QpUtility::setPassword(QString());
    const bool token = QpSessionToken::setLoginToken(QString());
    m_mineUser.reset();
    m_mineEmployee.reset();
    return password && token;
}

void QpSession::tell(const QString& message) {
    if (m_ui) m_ui->showNotice(message);
}

void QpSession::setMineIsEmployee(bool) { m_mineEmployee.reset(); }

// --- The state machine ---

void QpSession::login(bool user, bool isPrompt, bool forceSetGesture) {
    if (m_ui) m_ui->showWaitingScreen();
    QPointer<QpSession> self(this);
    QpDispatch::after(100, this, [self, user, isPrompt, forceSetGesture] {
        if (self) self->doLogin(user, isPrompt, forceSetGesture);
    });
}

void QpSession::reconcileStoredSession() {
    const bool settingsLost = QpUserDefaults::standard().takeDamaged();
    if (settingsLost || (mineIsLoginUser() && mineIsGuest())) signOutCompletely();
}

void QpSession::signOutCompletely() {
    setMineIsGuest(true);
    setMineIsLogin(false);
    QpNetworking::removeCacheFolder();
}

void QpSession::doLogin(bool user, bool isPrompt, bool forceSetGesture) {
    reconcileStoredSession();
    if (user) {
        if (m_mineIsLoginingUser) return;
        m_mineIsLoginingUser = true;
        if (!isPrompt) {
            openLoginScreen(forceSetGesture, true);
            return;
        }
        QPointer<QpSession> self(this);
        QpAlertView::alert(QString(), kPromptMessage, u"取消"_s, {u"确定"_s})
            ->show([self, forceSetGesture](int index) {
                if (!self) return;
                if (index == 1) self->openLoginScreen(forceSetGesture, true);
                else self->m_mineIsLoginingUser = false;
            });
        return;
    }
    if (mineIsGuest()) {
        if (mineIsLoginGuest() || m_mineIsLoginingGuest) {
            requestUserInfo();
            return;
        }
        m_mineIsLoginingGuest = true;
        setMineIsGuest(true);
        QPointer<QpSession> self(this);
        // The guest sign-in follows the address check whatever it reported.
        checkCDNWithBlock([self](bool) {
            if (self) self->guestSignin();
        });
        return;
    }
    if (m_mineIsLoginingUser) return;
    if (mineIsLoginUser()) {
        // A pattern item that cannot be read may hide a pattern: the lock fails closed. The user signs
        // in again by password, as after a forgotten pattern, and is asked for a new one.
        if (QpGesturePatternStore::instance().unreadable()) {
            QpGesturePatternStore::instance().reset();
            logout(true, true);
            return;
        }
        requestUserInfo();
        if (QpGesturePatternStore::instance().present()) {
            m_mineIsLoginingUser = true;
            if (m_ui) m_ui->showGesture();
        }
        return;
    }
    m_mineIsLoginingUser = true;
    openLoginScreen(false, false);
}

void QpSession::requestUserInfo() {
    QPointer<QpSession> self(this);
    // An answer that comes after the session changed (a sign-out, another sign-in) is the record of the
    // account that asked for it: dropped.
    const QString token = QpSessionToken::current();
    QpNetworking::instance()->POST(QpApiUser::kGetUserInfo, QJsonObject(),
                                   [self, token](const QpModelRef<QpModelGetUserInfo>& info, const QpError& error,
                                                 const QpResponse& response) {
                                       if (!self || error || response.handled()) return;
                                       if (QpSessionToken::current() != token) return;
                                       // The record names the account the token belongs to: a stored id
                                       // left from another account (a sign-in cut short) is mended.
                                       if (info->user && info->user->userId.has() &&
                                           info->user->userId.toString() != QpUtility::getUserId())
                                           QpUtility::setUserId(info->user->userId.toString());
                                       self->m_mineUser = info->user;
                                       self->m_mineEmployee = info->employee;
                                   });
}

void QpSession::guestSignin() {
    const QString deviceToken = QpUtility::getDeviceToken();
    const QString userName = QpUtility::md5(deviceToken.isEmpty() ? guestFallbackText() : deviceToken);
    const QString password = QpUtility::md5(userName);
    const QJsonObject body{
        {u"deviceToken"_s, deviceToken},
        {u"os"_s, QpUtility::getOS()},
        {u"type"_s, QpUtility::getDeviceType()},
        {u"osVersion"_s, QpUtility::getSystemVersion()},
        {u"mobileType"_s, QpUtility::getDeviceVersion()},
        {u"deviceId"_s, QpUtility::getDeviceId()},
        {u"userName"_s, userName},
        {u"password"_s, password},
        {u"guestUserName"_s, QpUtility::getGuestUserName()},
    };
    QPointer<QpSession> self(this);
    QpNetworking::instance()->POST(
        QpApiUser::kGuestSignin, body,
        [self, userName](const QpModelRef<QpModelSignin>& signin, const QpError& error, const QpResponse& response) {
            if (!self) return;
            if (error || response.handled()) {
                // A failed guest sign-in may be tried again by the next login step.
                self->m_mineIsLoginingGuest = false;
                return;
            }
            QpUtility::setGuestUserName(userName);
            QpSessionToken::setLoginTokenGuest(signin->token.toString());
            self->m_mineIsLoginingGuest = false;
            // A user who signed in or up while this answer was out keeps the session: the guest token
            // is kept for a later sign-out, the rest of the answer is a guest's and is dropped.
            if (!self->mineIsGuest()) return;
            QpUtility::setUserId(signin->user->userId.toString());
            self->setMineIsGuest(true);
            self->m_mineUser = signin->user;
            self->m_mineEmployee = signin->employee;
            QpNotificationCenter::defaultCenter().postNotificationName(u"logined"_s);
        });
}

void QpSession::logout(bool user, bool forceSetGesture) {
    // A sign-out the disk kept (a read-only or full data folder) still ends this run's session, and the
    // user hears that the next start will find the stored one.
    if (!dropUser()) tell(kSessionKeptMessage);
    QpNetworking::removeCacheFolder();
    login(user, false, forceSetGesture);
}

bool QpSession::checkLogined(bool prompt) {
    if (mineIsLoginUser() || !prompt) return mineIsLoginUser();
    QPointer<QpSession> self(this);
    QpAlertView::alert(QString(), kPromptMessage, u"取消"_s, {u"确定"_s})
        ->show([self](int index) {
            if (self && index == 1) self->login(true, false, false);
        });
    return false;
}

void QpSession::toHomePage() {
    if (m_ui) m_ui->showHome();
}

// --- Summary report and system cache ---

QpModelRef<QpModelSummaryReport> QpSession::getSumaryReport(bool update, std::function<void(bool)> complete,
                                                              bool containsPrivatesSummary,
                                                              bool containsShoppingCartSummary,
                                                              bool containsMessageSummary, bool containsOrderSummary) {
    const int unread = QpMessageStore::getUnreadMessageNumUpdate(false, {});
    if (!update) return m_mineSumaryReport;
    const QJsonObject body{
        {u"containsFavoriteSummary"_s, containsPrivatesSummary ? 1 : 0},
        {u"containsShoppingCartSummary"_s, containsShoppingCartSummary ? 1 : 0},
        {u"containsMessageSummary"_s, containsMessageSummary ? 1 : 0},
        {u"containsOrderSummary"_s, containsOrderSummary ? 1 : 0},
        {u"cTimeLong"_s, QpPersistence::instance()->getLaskNotificationTimestamp(QpUtility::getUserId())},
        {u"deviceId"_s, QpUtility::getDeviceId()},
        {u"os"_s, QpUtility::getOS()},
    };
    QPointer<QpSession> self(this);
    QpNetworking::instance()->POST(
        QpApiUser::kGetSummaryReport, body,
        [self, unread, complete](QpModelRef<QpModelSummaryReport> answer, const QpError& error, const QpResponse& response) {
            if (!self) return;
            if (error || response.handled()) {
                if (complete) complete(false);
                return;
            }
            if (answer->messageSummary)
                answer.edit().messageSummary.edit().newMessageCount += unread;
            if (!self->m_mineSumaryReport) {
                self->m_mineSumaryReport = answer;
            } else {
                QpModelSummaryReport& cached = self->m_mineSumaryReport.edit();
                if (answer->privatesSummary) cached.privatesSummary = answer->privatesSummary;
                if (answer->shoppingCartSummary) cached.shoppingCartSummary = answer->shoppingCartSummary;
                if (answer->messageSummary) cached.messageSummary = answer->messageSummary;
                if (answer->orderSummary) cached.orderSummary = answer->orderSummary;
            }
            if (complete) complete(true);
        });
    return m_mineSumaryReport;
}

void QpSession::requestSysCache() {
    QPointer<QpSession> self(this);
    QpDispatch::after(500, this, [self] {
        if (!self) return;
        QpNetworking::instance()->POST(
            QpApiSystem::kGetSystemCache, QJsonObject(),
            [self](const QpModelRef<QpModelSystemCache>& cache, const QpError& error, const QpResponse& response) {
                if (!self) return;
                QpModelRef<QpModelMerchantTypeItem> allMerchants;
                allMerchants.edit().name = QpText(u"全部分类"_s);
                allMerchants.edit().merchantTypeId = QpNumber(0);
                QpModelRef<QpModelProductCategoryItem> allProducts;
                allProducts.edit().name = QpText(u"全部分类"_s);
                allProducts.edit().productCategoryId = QpNumber(-1);
                if (error || response.handled()) {
                    self->m_merchantCategoryList.clear();
                    self->m_merchantCategoryList.append(allMerchants);
                    self->m_productCategoryList.clear();
                    self->m_productCategoryList.append(allProducts);
                    return;
                }
                // A list the answer lacks stays absent; inserting into it makes a list of one.
                self->m_merchantCategoryList = cache->merchantTypeList;
                if (self->m_merchantCategoryList.has()) self->m_merchantCategoryList.insert(0, allMerchants);
                self->m_productCategoryList = cache->productCategoryList;
                if (self->m_productCategoryList.has()) self->m_productCategoryList.insert(0, allProducts);
                QpUserDefaults::standard().setObject(QpClock::nowMs() / 1000, kSysCacheSyncTimeKey);
            });
    });
}

void QpSession::checkCDNWithBlock(std::function<void(bool)> block) {
    const QJsonObject body{{u"verNo"_s, QJsonValue::fromVariant(QpSetting::getCDNVer())}};
    QpNetworking::instanceCDN()->POST(
        QpApiSystem::kCheckCdn, body,
        [block](const QpModelRef<QpModelCheckCDN>& answer, const QpError& error, const QpResponse& response) {
            // Only a successful answer may replace the stored address list.
            const bool ok = !error && !response.handled() && answer;
            if (ok && response.status() == 200) {
                QpSetting::setCDN(*answer);
                if (answer->updateFlag) {
                    QpNetworking::resetInstance();
                    QpNetworking::resetInstanceCDN();
                }
            }
            if (block) block(ok);
        });
}
