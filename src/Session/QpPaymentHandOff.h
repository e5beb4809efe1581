#pragma once
#include <QString>
#include <QUrl>
#include <optional>

#include "QpPaymentResult.h"

// The hand-off of an order to the payment provider and the way back: pay() records the order as
// pending and gives it to the provider's client; the provider's answer, through the return URL or
// the pay callback, runs handlePaymentResult(), which checks it, reports a verified success to the
// server and posts "payResultShow". One hand-off waits at a time, for the whole process.
class QpPaymentHandOff {
public:
    static QpPaymentHandOff& instance();

    static const QString kPayResultShow;   // "payResultShow": object YES for a verified payment, NO otherwise
    // The application's own URL scheme, to which the provider's application returns ("kelmoVindu").
    static const QString kPaymentScheme;

    // Records the order string as pending (under its out_trade_no) and shows the provider's cashier.
    void pay(const QString& orderString);

    // The hand-off that waits for the provider's result: a result counts only while one is pending,
    // and only for its order. pay() begins it; a payment screen that hands an order over by other
    // means begins it itself, and one that stops waiting ends it.
    void begin(const QString& outTradeNo);
    // The out_trade_no of the pending hand-off ("" when its order named none); nothing when none is pending.
    std::optional<QString> pending() const { return m_pending; }
    void end() { m_pending.reset(); }

    // The result handling of both ways back: a result counts only while a hand-off is pending and
    // for its order; no result text posts NO; a verified 9000 that says success is reported and
    // posts YES; a 9000 whose signature fails posts nothing and keeps the hand-off pending.
    void handlePaymentResult(const std::optional<QpPaymentResult>& result);
    // A return URL from the provider's application: its result goes through handlePaymentResult.
    void handleReturnURL(const QUrl& url);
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
    void setPaymentPublicKey(const std::optional<QString>& key) { m_paymentPublicKey = key; }

private:
    QpPaymentHandOff() = default;

    std::optional<QString> m_pending;
    std::optional<QString> m_paymentPublicKey;
};
