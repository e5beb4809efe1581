#include "QpSessionToken.h"
#include "QpNetworking.h"
#include "QpUtility.h"

void QpSessionToken::setLoginToken(const QString& token) {
    QpUtility::setLoginToken(token);
    QpNetworking::setTokenOfLiveClients(current());
}

void QpSessionToken::setLoginTokenGuest(const QString& token) {
    QpUtility::setLoginTokenGuest(token);
    QpNetworking::setTokenOfLiveClients(current());
}

void QpSessionToken::clear() {
    QpUtility::setLoginToken(QString());
    QpUtility::setLoginTokenGuest(QString());
    QpNetworking::setTokenOfLiveClients(current());
}

QString QpSessionToken::current() {
    const QString userToken = QpUtility::getLoginToken();
    return !userToken.isEmpty() ? userToken : QpUtility::getLoginTokenGuest();
}
