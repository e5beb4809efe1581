#include "QpPaymentResult.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kSignTypeField = QStringLiteral("&sign_type=\"");
const QString kSignField = QStringLiteral("sign=\"");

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
    parsed.resultString = signedText(result);
    parsed.signString = signature(result);
    return parsed;
}

QVariantMap QpPaymentResult::dictionaryFromURL(const QUrl& url) {
    const QByteArray query = QUrl::fromPercentEncoding(url.query(QUrl::FullyEncoded).toUtf8()).toUtf8();
    const QJsonObject root = QJsonDocument::fromJson(query).object();
    const QJsonValue memo = root.value(QStringLiteral("memo"));
    if (!memo.isObject()) return {};
    const QJsonObject fields = memo.toObject();
    QVariantMap dictionary;
    dictionary.insert(QStringLiteral("resultStatus"), fields.value(QStringLiteral("ResultStatus")).toVariant());
    dictionary.insert(QStringLiteral("memo"), fields.value(QStringLiteral("memo")).toVariant());
    dictionary.insert(QStringLiteral("result"), fields.value(QStringLiteral("result")).toVariant());
    return dictionary;
}

std::optional<QpPaymentResult> QpPaymentResult::fromURL(const QUrl& url) {
    const QVariantMap dictionary = dictionaryFromURL(url);
    if (dictionary.isEmpty()) return std::nullopt;
    return fromDictionary(dictionary);
}
