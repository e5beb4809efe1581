/*
 * Splits a payment result into status, signed text and signature, from a result dictionary or a
 * return URL. fromURL decodes the query once and picks a form. A JSON object with a "memo" object
 * goes through dictionaryFromURL and fromDictionary; anything else is parsed by braceDictionary.
 * fromDictionary cuts the text for a signature that follows its type, and the brace path then
 * recuts it with braceSignedText and braceSignature. successFlag reads only resultString.
 */
#include "QpPaymentResult.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {
const QString kSignTypeField = u"&sign_type=\""_s;
const QString kSignField = u"sign=\""_s;
const QString kBraceSignField = u"&sign=\""_s;

// Missing or non-numeric values, such as "" or "abc", become 0, which matches neither known
// status; " 9000 " gives 9000.
int statusFrom(const QVariant& value) {
    bool ok = false;
    const int status = value.toString().trimmed().toInt(&ok);
    return ok ? status : 0;
}
}  // namespace

QString QpPaymentResult::signedText(const QString& result) {
    const qsizetype at = result.indexOf(kSignTypeField);
    return at < 0 ? QString() : result.left(at);
}

// For example, with `a="1"&sign_type="RSA"&sign="xyz"` the search for `sign="` starts after
// `&sign_type="` and finds it at 22. The value runs from 28 to the quote at 31, giving "xyz", and
// signedText gives `a="1"`.
QString QpPaymentResult::signature(const QString& result) {
    const qsizetype type = result.indexOf(kSignTypeField);
    if (type < 0) return {};
    const qsizetype sign = result.indexOf(kSignField, type + kSignTypeField.size());
    if (sign < 0) return {};
    const qsizetype start = sign + kSignField.size();
    const qsizetype end = result.indexOf(QLatin1Char('"'), start);
    return end < 0 ? QString() : result.mid(start, end - start);
}

QString QpPaymentResult::braceSignedText(const QString& result) {
    const qsizetype at = result.indexOf(kBraceSignField);
    return at < 0 ? QString() : result.left(at);
}

// For example, with `a="1"&sign="xyz"&sign_type="RSA"` the value starts at 12 and the type at 16
// has a quote before it, so the signature is "xyz"; braceSignedText gives `a="1"`.
QString QpPaymentResult::braceSignature(const QString& result) {
    const qsizetype sign = result.indexOf(kBraceSignField);
    if (sign < 0) return {};
    const qsizetype start = sign + kBraceSignField.size();
    const qsizetype type = result.indexOf(kSignTypeField, start);
    // The signature's closing quote stands right before the signature type.
    if (type <= start || result.at(type - 1) != QLatin1Char('"')) return {};
    // The type > start test keeps the length at least 0: with the type right after `&sign="`, the
    // quote before it would be the opening one.
    return result.mid(start, type - 1 - start);
}

QString QpPaymentResult::withoutSignature(const QString& text) {
    QStringList kept;
    const QStringList parts = text.split(QLatin1Char('&'));
    for (const QString& part : parts) {
        if (!part.startsWith(QLatin1String("sign="))) kept.append(part);
    }
    return kept.join(QLatin1Char('&'));
}

// Every `success=` pair must be exactly `success="true"`. An unquoted `success=true`, a second
// `success="false"`, or no such pair at all gives false.
bool QpPaymentResult::successFlag() const {
    static const QString kField = u"success="_s;
    static const QString kTrue = u"success=\"true\""_s;
    bool said = false;
    const QStringList parts = resultString.split(QLatin1Char('&'));
    for (const QString& part : parts) {
        if (!part.startsWith(kField)) continue;
        if (part != kTrue) return false;
        said = true;
    }
    return said;
}

QpPaymentResult QpPaymentResult::fromDictionary(const QVariantMap& dictionary) {
    QpPaymentResult parsed;
    parsed.statusCode = statusFrom(dictionary.value(u"resultStatus"_s));
    const QString result = dictionary.value(u"result"_s).toString();
    parsed.text = result;
    parsed.resultString = signedText(result);
    parsed.signString = signature(result);
    return parsed;
}

// For example, `resultStatus={9000};memo={};result={a="1"}` gives "9000", "" and `a="1"`. Each
// name is whatever lies between the previous `};` and the next `={`, and the last value may end at
// the end of the text.
std::optional<QVariantMap> QpPaymentResult::braceDictionary(const QString& query) {
    static const QStringList kNames{u"resultStatus"_s, u"memo"_s, u"result"_s};
    QVariantMap dictionary;
    qsizetype pos = 0;
    while (pos < query.size()) {
        const qsizetype open = query.indexOf(u"={"_s, pos);
        if (open < 0) break;
        const QString name = query.mid(pos, open - pos);
        const qsizetype start = open + 2;
        // The value ends at the first "}" that is followed by ";" or ends the text.
        qsizetype end = query.indexOf(QLatin1Char('}'), start);
        // For example, `result={a}b}` ends at the second brace and gives `a}b`, since the first
        // brace is followed by b.
        while (end >= 0 && end + 1 < query.size() && query.at(end + 1) != QLatin1Char(';'))
            end = query.indexOf(QLatin1Char('}'), end + 1);
        if (end < 0) break;
        // Other names are skipped but still consumed, and a repeated name keeps its last value.
        if (kNames.contains(name)) dictionary.insert(name, query.mid(start, end - start));
        pos = end + 2;
    }
    if (dictionary.isEmpty()) return std::nullopt;
    return dictionary;
}

namespace {
QString decodedQuery(const QUrl& url) {
    // Decoding once as UTF-8 turns escaped braces and quotes back into the characters both parsers
    // look for.
    return QUrl::fromPercentEncoding(url.query(QUrl::FullyEncoded).toUtf8());
}
}  // namespace

QVariantMap QpPaymentResult::dictionaryFromURL(const QUrl& url) {
    const QString query = decodedQuery(url);
    // Text that is not JSON gives an empty object with no "memo", so it falls to the brace form.
    const QJsonObject root = QJsonDocument::fromJson(query.toUtf8()).object();
    const QJsonValue memo = root.value(u"memo"_s);
    if (!memo.isObject()) return braceDictionary(query).value_or(QVariantMap());
    const QJsonObject fields = memo.toObject();
    QVariantMap dictionary;
    dictionary.insert(u"resultStatus"_s, fields.value(u"ResultStatus"_s).toVariant());
    dictionary.insert(u"memo"_s, fields.value(u"memo"_s).toVariant());
    dictionary.insert(u"result"_s, fields.value(u"result"_s).toVariant());
    return dictionary;
}

std::optional<QpPaymentResult> QpPaymentResult::fromURL(const QUrl& url) {
    const QString query = decodedQuery(url);
    if (QJsonDocument::fromJson(query.toUtf8()).object().value(u"memo"_s).isObject())
        return fromDictionary(dictionaryFromURL(url));
    const std::optional<QVariantMap> brace = braceDictionary(query);
    if (!brace) return std::nullopt;
    QpPaymentResult parsed = fromDictionary(*brace);
    // Replaces the signature-after-type cut that fromDictionary made with the brace form's layout.
    parsed.resultString = braceSignedText(parsed.text);
    parsed.signString = braceSignature(parsed.text);
    return parsed;
}
