/*
 * Each setter stores its token through QpUtility and then hands every live client current(), not
 * its argument. So setting the guest token while a non-empty user token is stored leaves the
 * user's token in force.
 */
#include "QpSessionToken.h"
#include "QpNetworking.h"
#include "QpUtility.h"

bool QpSessionToken::setLoginToken(const QString& token) {
    const bool stored = QpUtility::setLoginToken(token);
    QpNetworking::setTokenOfLiveClients(current());
    return stored;
}

bool QpSessionToken::setLoginTokenGuest(const QString& token) {
    const bool stored = QpUtility::setLoginTokenGuest(token);
    QpNetworking::setTokenOfLiveClients(current());
    return stored;
}

bool QpSessionToken::clear() {
    const bool user = QpUtility::setLoginToken(QString());
    const bool guest = QpUtility::setLoginTokenGuest(QString());
    QpNetworking::setTokenOfLiveClients(current());
    // The result is true only when both removals were stored.
    return user && guest;
}

QString QpSessionToken::current() {
    const QString userToken = QpUtility::getLoginToken();
    return !userToken.isEmpty() ? userToken : QpUtility::getLoginTokenGuest();
}
