#include "QpUserSignin.h"
#include "QpApiUser.h"
#include "QpNetworking.h"
#include "QpSession.h"
#include "QpSessionToken.h"
#include "QpUtility.h"
#include <QPointer>

using namespace Qt::StringLiterals;

namespace QpUserSignin {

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

bool store(const QpModelRef<QpModelSignin>& signin, const QString& userName, const QString& password) {
    if (!isWholeSession(signin)) return false;
    const QString token = signin->token.toString();
    // QpSessionToken hands the token to the live clients and stores it in the keychain item.
    QpSessionToken::setLoginToken(token);
    QpUtility::setUserName(userName);
    QpUtility::setPassword(password);
    QpUtility::setUserId(signin->user->userId.toString());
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
