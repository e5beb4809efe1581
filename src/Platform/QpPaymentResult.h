#pragma once
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

// A payment result as the payment provider returns it: the status code (9000: paid), the signed
// result text (key-value pairs joined by "&", each value in double quotes) and its Base64 signature.
struct QpPaymentResult {
    static constexpr int kStatusSuccess = 9000;
    static constexpr int kStatusCancelled = 6001;

    int statusCode = 0;
    QString resultString;
    QString signString;

    // The result carried by a return URL: its query, percent-decoded as UTF-8, is a JSON object whose
    // "memo" object holds "ResultStatus", "memo" and "result". Nothing when the query is not that.
    static std::optional<QpPaymentResult> fromURL(const QUrl& url);
    // The same from the provider's result dictionary ("resultStatus", "memo", "result").
    static QpPaymentResult fromDictionary(const QVariantMap& result);
    // The provider's result dictionary carried by a return URL; empty when there is none.
    static QVariantMap dictionaryFromURL(const QUrl& url);

    // The signed text of a result: everything before `&sign_type="`; empty without it.
    static QString signedText(const QString& result);
    // The signature: the quoted value after the first `sign="` that follows the signature type;
    // empty when it cannot be delimited.
    static QString signature(const QString& result);

    // The signed text says the payment went through: it carries success="true", and no other success
    // value. Status 9000 alone does not tell it.
    bool successFlag() const;
};
