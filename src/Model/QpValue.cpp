/*
 * Reads a wrapped QJsonValue leniently as text, numbers or a flag. Each reader switches on the
 * JSON type and hands number and text parsing to QpModelScalar. Null, undefined and any
 * unsupported type fall back to an empty or zero result.
 */
#include "QpValue.h"

#include "QpModelScalar.h"

#include <QJsonDocument>
#include <cmath>
#include <limits>

// Only a double can be infinite or NaN, so every other JSON type, a string such as "inf" included,
// gives false.
bool QpValue::isNonFinite(const QJsonValue& json) {
    return json.isDouble() && !std::isfinite(json.toDouble());
}

QString QpValue::toString() const {
    switch (m_json.type()) {
    case QJsonValue::String:
        return m_json.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return QpModelScalar::numberText(m_json);
    case QJsonValue::Object:
        // Objects and arrays come back as compact JSON text rather than an empty string.
        return QString::fromUtf8(QJsonDocument(m_json.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(m_json.toArray()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

double QpValue::toDouble() const {
    switch (m_json.type()) {
    case QJsonValue::Double:
        return m_json.toDouble();
    case QJsonValue::Bool:
        return m_json.toBool() ? 1.0 : 0.0;
    case QJsonValue::String:
        return QpModelScalar::leadingDouble(m_json.toString());
    default:
        return 0.0;
    }
}

qint64 QpValue::toLongLong() const {
    switch (m_json.type()) {
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return QpModelScalar::integerOf(m_json);
    case QJsonValue::String:
        return QpModelScalar::leadingInteger(m_json.toString());
    default:
        return 0;
    }
}

int QpValue::toInt() const {
    const qint64 value = toLongLong();
    // Clamps instead of truncating, so 3000000000 gives 2147483647 rather than a wrapped negative
    // int.
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

bool QpValue::toBool() const {
    switch (m_json.type()) {
    case QJsonValue::Bool:
        return m_json.toBool();
    case QJsonValue::Double:
        // NaN compares unequal to 0.0, so a NaN double reads as true.
        return m_json.toDouble() != 0.0;
    case QJsonValue::String:
        return QpModelScalar::textBool(m_json.toString());
    default:
        return false;
    }
}

QStringList QpValue::toStringList() const {
    QStringList texts;
    // toArray gives an empty array for a non-array value, so the result is then an empty list.
    // Each entry goes through QpValue::toString, so numbers become text and nested arrays become
    // JSON text.
    const QJsonArray array = m_json.toArray();
    texts.reserve(array.size());
    for (const QJsonValue& entry : array)
        texts.append(QpValue(entry).toString());
    return texts;
}

size_t qHash(const QpValue& value, size_t seed) {
    // A missing value hashes to the seed alone, so every missing value gets the same hash.
    return value.has() ? qHash(value.json(), seed) : seed;
}
