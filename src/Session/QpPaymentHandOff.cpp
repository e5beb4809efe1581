// The payment hand-off: the pending order, the provider's result checked against its signature,
// the report to the server and "payResultShow".
#include "QpPaymentHandOff.h"
#include "QpApiPay.h"
#include "QpLog.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpPaymentClient.h"
#include "QpRsaVerifier.h"
#include "QpSetting.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {
const QString kPublicKeySetting = u"payment-provider-public-key"_s;
const QString kTradeNoPrefix = u"out_trade_no="_s;

void postPayResult(bool paid) {
    QpNotificationCenter::defaultCenter().postNotificationName(QpPaymentHandOff::kPayResultShow, QVariant(paid));
}
}  // namespace

const QString QpPaymentHandOff::kPayResultShow = u"payResultShow"_s;
const QString QpPaymentHandOff::kPaymentScheme = u"kelmoVindu"_s;

QpPaymentHandOff& QpPaymentHandOff::instance() {
    static QpPaymentHandOff handOff;
    return handOff;
}

void QpPaymentHandOff::begin(const QString& outTradeNo) { m_pending = outTradeNo.isNull() ? u""_s : outTradeNo; }

void QpPaymentHandOff::handleReturnURL(const QUrl& url) {
    QpPaymentClient::processOrderWithPaymentResult(url, [this, url](const QVariantMap& result) {
        handlePaymentResult(result.isEmpty() ? std::nullopt : handleOpenURL(url));
    });
}

void QpPaymentHandOff::pay(const QString& orderString) {
    QpLog::debug(u"orderString = %1"_s.arg(QpPaymentResult::withoutSignature(orderString)));
    // The callback takes the cashier's answer when no application takes the return URL.
    QpPaymentClient::payOrder(orderString, kPaymentScheme, [this](const QVariantMap& result) {
        handlePaymentResult(result.isEmpty() ? std::nullopt
                                             : std::optional<QpPaymentResult>(QpPaymentResult::fromDictionary(result)));
    });
    // Begun once the cashier is up: a cashier the new order closed answered for its own order first.
    begin(QpPaymentClient::pairValue(orderString, u"out_trade_no"_s));
}

void QpPaymentHandOff::handlePaymentResult(const std::optional<QpPaymentResult>& parsed) {
    if (parsed)
        QpLog::debug(u"payment result %1: %2"_s.arg(parsed->statusCode).arg(
            QpPaymentResult::withoutSignature(parsed->text)));
    else
        QpLog::debug(u"payment result: none"_s);
    // A result counts only while a hand-off waits for it, and only for that hand-off's order: a stale
    // or foreign result can neither end the wait nor be reported.
    const std::optional<QString> pending = m_pending;
    if (!pending) {
        QpLog::warn(u"payment result ignored: no payment is waiting for one"_s);
        return;
    }
    // Without a result text (cancelled, failed, nothing at all) the payment did not happen.
    if (!parsed || parsed->text.isEmpty()) {
        end();
        postPayResult(false);
        return;
    }
    const QString named = outTradeNo(parsed->text);
    if (!named.isEmpty() && named != *pending) {
        QpLog::warn(u"payment result ignored: it is for order %1, the waiting payment is for order %2"_s
                        .arg(named, *pending));
        return;
    }
    const bool success = parsed->statusCode == QpPaymentResult::kStatusSuccess;
    if (success && named.isEmpty() && !pending->isEmpty()) {
        QpLog::warn(u"payment result ignored: it names no order, the waiting payment is for order %1"_s
                        .arg(*pending));
        return;
    }
    if (!success) {
        end();
        postPayResult(false);
        return;
    }
    // A success whose signature fails is neither reported nor announced; the payment stays waiting
    // and the payment screen's notice leads the user out.
    if (!verifyPaymentResult(*parsed)) {
        QpLog::warn(u"payment result signature check failed"_s);
        return;
    }
    end();
    // Status 9000 with a signed text that does not say success="true" is a payment that did not go through.
    if (!parsed->successFlag()) {
        QpLog::warn(u"signed payment result does not say success"_s);
        postPayResult(false);
        return;
    }
    postToServer(*parsed);
    postPayResult(true);
}

std::optional<QpPaymentResult> QpPaymentHandOff::handleOpenURL(const QUrl& url) const {
    if (url.host() != QpPaymentClient::kResultHost) return std::nullopt;
    return resultFromURL(url);
}

std::optional<QpPaymentResult> QpPaymentHandOff::resultFromURL(const QUrl& url) const { return QpPaymentResult::fromURL(url); }

QString QpPaymentHandOff::paymentPublicKey() const {
    if (m_paymentPublicKey) return *m_paymentPublicKey;
    return QpSetting::settingValue(kPublicKeySetting).toString();
}

bool QpPaymentHandOff::verifyPaymentResult(const QpPaymentResult& result) const {
    if (result.resultString.isEmpty() || result.signString.isEmpty()) return false;
    // The key is parsed from memory for each check; nothing is written to or read from disk.
    return QpRsaVerifier::verify(result.resultString, result.signString, paymentPublicKey());
}

QString QpPaymentHandOff::outTradeNo(const QString& resultString) {
    const QStringList parts = resultString.split(QLatin1Char('&'));
    for (const QString& part : parts) {
        if (!part.startsWith(kTradeNoPrefix)) continue;
        QString value = part.mid(kTradeNoPrefix.size());
        // The value's quotes come off; a value too short for them, or without them, stays safe.
        if (value.startsWith(QLatin1Char('"'))) value.remove(0, 1);
        if (value.endsWith(QLatin1Char('"'))) value.chop(1);
        return value;
    }
    return QString();
}

void QpPaymentHandOff::postToServer(const QpPaymentResult& result) {
    const QJsonObject body{{u"payCode"_s, 4},
                           {u"resultStatus"_s, result.statusCode},
                           {u"outTradeNo"_s, outTradeNo(result.resultString)},
                           {u"callback"_s, result.resultString},
                           {u"os"_s, 2}};
    QpNetworking::instance()->POST(QpApiPay::kPaymentOnlineSyncCallback, body);
}
