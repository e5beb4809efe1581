#include "QpUserSignin.h"
#include "QpApiUser.h"
#include "QpNetworking.h"
#include "QpSession.h"
#include "QpSessionToken.h"
#include "QpUtility.h"
#include <QPointer>

using namespace Qt::StringLiterals;

namespace QpUserSignin {

const QString kNotRememberedMessage = u"登录信息未能保存到本机，下次启动需重新登录"_s;

QJsonObject body(const QString& userName, const QString& passwordDigest) {
    return {
        {u"deviceToken"_s, QpUtility::getDeviceToken()},
        {u"os"_s, QpUtility::getOS()},
        {u"type"_s, QpUtility::getDeviceType()},
        {u"osVersion"_s, QpUtility::getSystemVersion()},
        {u"mobileType"_s, QpUtility::getDeviceVersion()},
        {u"deviceId"_s, QpUtility::getDeviceId()},
        {u"userName"_s, userName},
        {u"password"_s, passwordDigest},
        {u"guestUserName"_s, QpUtility::getGuestUserName()},
    };
}

bool isWholeSession(const QpModelRef<QpModelSignin>& signin) {
    return signin && !signin->token.toString().isEmpty() && signin->user;
}

bool remember(const QString& userName, const QString& password, const QString& userId, const QString& token) {
    // The token goes last, so a token on disk always comes with its user: a process ended between two
    // writes leaves a user without a token (asked to sign in again), never a token under another id.
    bool stored = QpUtility::setPassword(password);
    stored = QpUtility::setUserName(userName) && stored;
    if (!userId.isNull()) stored = QpUtility::setUserId(userId) && stored;
    // QpSessionToken hands the token to the live clients and stores it in the keychain item.
    if (!token.isNull()) stored = QpSessionToken::setLoginToken(token) && stored;
    // What could not be stored holds for this run: the user is signed in now and told it will not last.
    if (!stored) QpSession::instance()->tell(kNotRememberedMessage);
    return stored;
}

bool store(const QpModelRef<QpModelSignin>& signin, const QString& userName, const QString& password) {
    if (!isWholeSession(signin)) return false;
    remember(userName, password, signin->user->userId.toString(), signin->token.toString());
    QpSession* session = QpSession::instance();
    session->setMineUser(signin->user);
    session->setMineEmployee(signin->employee);
    return true;
}

bool resignin(QObject* context, qint64 employeeId, std::function<void(bool)> done) {
    const QString userName = QpUtility::getUserName();
    const QString password = QpUtility::getPassword();
    if (userName.isEmpty() || password.isEmpty()) return false;
    QPointer<QObject> guard(context);
    QpSession::checkCDNWithBlock([guard, userName, password, employeeId, done](bool) {
        if (!guard) return;
        QJsonObject request = body(userName, QpUtility::md5(password));
        request.insert(u"employeeId"_s, double(employeeId));
        QpNetworking::instance()->POST(
            QpApiUser::kSignin, request,
            [guard, userName, password, done](const QpModelRef<QpModelSignin>& signin, const QpError& error,
                                              const QpResponse& response) {
                // The server has switched the session: it is stored even when `context` has gone.
                const bool stored = !error && !response.handled() && store(signin, userName, password);
                if (guard && done) done(stored);
            });
    });
    return true;
}

}  // namespace QpUserSignin
