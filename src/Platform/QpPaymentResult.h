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
    QString text;            // the whole result text as the provider gave it (empty: no result text)
    QString resultString;    // the signed part of it
    QString signString;

    // The result carried by a return URL. Its query, percent-decoded as UTF-8, is either a JSON
    // object whose "memo" object holds "ResultStatus", "memo" and "result", or the brace form
    // `resultStatus={9000};memo={};result={...}`. Nothing when the query is neither.
    static std::optional<QpPaymentResult> fromURL(const QUrl& url);
    // The same from the provider's result dictionary ("resultStatus", "memo", "result").
    static QpPaymentResult fromDictionary(const QVariantMap& result);
    // The brace form: each name followed by "={", its value and a "}" that is followed by ";" or
    // ends the text. Only "resultStatus", "memo" and "result" are taken; nothing when none is there.
    static std::optional<QVariantMap> braceDictionary(const QString& query);
    // The provider's result dictionary carried by a return URL (either form); empty when there is none.
    static QVariantMap dictionaryFromURL(const QUrl& url);

    // The signed text of a result: everything before `&sign_type="`; empty without it.
    static QString signedText(const QString& result);
    // The signature: the quoted value after the first `sign="` that follows the signature type;
    // empty when it cannot be delimited.
    static QString signature(const QString& result);
    // The brace form puts the signature before its type: the signed text is everything before the
    // first `&sign="`, the signature runs from there up to the quote just before `&sign_type="`.
    static QString braceSignedText(const QString& result);
    static QString braceSignature(const QString& result);
    // The text without its signature pair, for the log.
    static QString withoutSignature(const QString& text);

    // The signed text says the payment went through: it carries success="true", and no other success
    // value. Status 9000 alone does not tell it.
    bool successFlag() const;
};
