#include "QpPaymentResult.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kSignTypeField = QStringLiteral("&sign_type=\"");
const QString kSignField = QStringLiteral("sign=\"");
const QString kBraceSignField = QStringLiteral("&sign=\"");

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

QString QpPaymentResult::braceSignature(const QString& result) {
    const qsizetype sign = result.indexOf(kBraceSignField);
    if (sign < 0) return {};
    const qsizetype start = sign + kBraceSignField.size();
    const qsizetype type = result.indexOf(kSignTypeField, start);
    // The signature's closing quote stands right before the signature type.
    if (type <= start || result.at(type - 1) != QLatin1Char('"')) return {};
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

bool QpPaymentResult::successFlag() const {
    static const QString kField = QStringLiteral("success=");
    static const QString kTrue = QStringLiteral("success=\"true\"");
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
    parsed.statusCode = statusFrom(dictionary.value(QStringLiteral("resultStatus")));
    const QString result = dictionary.value(QStringLiteral("result")).toString();
    parsed.text = result;
    parsed.resultString = signedText(result);
    parsed.signString = signature(result);
    return parsed;
}

std::optional<QVariantMap> QpPaymentResult::braceDictionary(const QString& query) {
    static const QStringList kNames{QStringLiteral("resultStatus"), QStringLiteral("memo"), QStringLiteral("result")};
    QVariantMap dictionary;
    qsizetype pos = 0;
    while (pos < query.size()) {
        const qsizetype open = query.indexOf(QStringLiteral("={"), pos);
        if (open < 0) break;
        const QString name = query.mid(pos, open - pos);
        const qsizetype start = open + 2;
        // The value ends at the first "}" that is followed by ";" or ends the text.
        qsizetype end = query.indexOf(QLatin1Char('}'), start);
        while (end >= 0 && end + 1 < query.size() && query.at(end + 1) != QLatin1Char(';'))
            end = query.indexOf(QLatin1Char('}'), end + 1);
        if (end < 0) break;
        if (kNames.contains(name)) dictionary.insert(name, query.mid(start, end - start));
        pos = end + 2;
    }
    if (dictionary.isEmpty()) return std::nullopt;
    return dictionary;
}

namespace {
QString decodedQuery(const QUrl& url) {
    return QUrl::fromPercentEncoding(url.query(QUrl::FullyEncoded).toUtf8());
}
}  // namespace

QVariantMap QpPaymentResult::dictionaryFromURL(const QUrl& url) {
    const QString query = decodedQuery(url);
    const QJsonObject root = QJsonDocument::fromJson(query.toUtf8()).object();
    const QJsonValue memo = root.value(QStringLiteral("memo"));
    if (!memo.isObject()) return braceDictionary(query).value_or(QVariantMap());
    const QJsonObject fields = memo.toObject();
    QVariantMap dictionary;
    dictionary.insert(QStringLiteral("resultStatus"), fields.value(QStringLiteral("ResultStatus")).toVariant());
    dictionary.insert(QStringLiteral("memo"), fields.value(QStringLiteral("memo")).toVariant());
    dictionary.insert(QStringLiteral("result"), fields.value(QStringLiteral("result")).toVariant());
    return dictionary;
}

std::optional<QpPaymentResult> QpPaymentResult::fromURL(const QUrl& url) {
    const QString query = decodedQuery(url);
    if (QJsonDocument::fromJson(query.toUtf8()).object().value(QStringLiteral("memo")).isObject())
        return fromDictionary(dictionaryFromURL(url));
    const std::optional<QVariantMap> brace = braceDictionary(query);
    if (!brace) return std::nullopt;
    QpPaymentResult parsed = fromDictionary(*brace);
    parsed.resultString = braceSignedText(parsed.text);
    parsed.signString = braceSignature(parsed.text);
    return parsed;
}
