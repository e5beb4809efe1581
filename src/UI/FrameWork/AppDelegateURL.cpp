// URLs opened by other applications: the messaging application's, and the payment provider's
// return, which goes to the payment hand-off.
#include "AppDelegate.h"
#include "QpLog.h"
#include "QpPaymentClient.h"
#include "QpPaymentHandOff.h"

using namespace Qt::StringLiterals;

bool AppDelegate::openURL(const QUrl& url, const QString& sourceApplication) {
    if (sourceApplication == QpMessagingClient::kBundleIdentifier) return QpMessagingClient::handleOpenURL(url, this);
    if (url.host() != QpPaymentClient::kResultHost) return true;
    // Only the provider's application returns payment results; a "safepay" URL from anywhere else
    // is accepted and ignored.
    if (sourceApplication != QpPaymentClient::kBundleIdentifier) {
        QpLog::warn(u"payment result ignored: it does not come from the payment provider"_s);
        return true;
    }
    QpPaymentHandOff::instance().handleReturnURL(url);
    return true;
}
