// The storage of the object kinds of a model (text, number, dictionary, list): a JSON value kept as it
// came, or nothing. Absent, an empty text and the number 0 stay apart. The server may send any JSON
// value for any of these kinds, so a reader converts where it reads (toString, toDouble, ...).
#pragma once

#include "QpModelKind.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <concepts>

class QpValue {
public:
    QpValue() = default;
    // A JSON null or undefined value gives an absent value, and so does a number that is not finite
    // (infinity, NaN), which JSON cannot hold and would write as null.
    QpValue(const QJsonValue& json) : m_json(json.isNull() || isNonFinite(json) ? QJsonValue(QJsonValue::Undefined) : json) {}
    QpValue(const QString& text) : m_json(text) {}
    QpValue(QLatin1StringView text) : m_json(text) {}
    QpValue(const char16_t* text) : m_json(QString::fromUtf16(text)) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    QpValue(I number) : m_json(qint64(number)) {}
    QpValue(double number) : QpValue(QJsonValue(number)) {}
    explicit QpValue(bool flag) : m_json(flag) {}

    bool has() const { return !m_json.isUndefined(); }
    bool isAbsent() const { return m_json.isUndefined(); }
    bool isText() const { return m_json.isString(); }
    bool isNumber() const { return m_json.isDouble() || m_json.isBool(); }
    bool isObject() const { return m_json.isObject(); }
    bool isArray() const { return m_json.isArray(); }

    // The value as it came; undefined when absent.
    const QJsonValue& json() const { return m_json; }

    // A text as it is, a number as its digits ("7", "9.9"), a boolean as "1" or "0", an object or
    // array as compact JSON; a null QString when absent.
    QString toString() const;
    // A number, a boolean as 1 or 0, a text by its leading decimal number; 0 otherwise (also for a text
    // whose number lies beyond the range of a double). Always finite.
    double toDouble() const;
    qint64 toLongLong() const;
    int toInt() const;
    // A number that is not 0, or a text that reads as yes (see QpModelScalar::textBool).
    bool toBool() const;
    QJsonObject toObject() const { return m_json.toObject(); }
    QJsonArray toArray() const { return m_json.toArray(); }
    // The texts of a list's entries (numbers converted as toString does).
    QStringList toStringList() const;

    void reset() { m_json = QJsonValue(QJsonValue::Undefined); }

    friend bool operator==(const QpValue& a, const QpValue& b) { return a.m_json == b.m_json; }

private:
    static bool isNonFinite(const QJsonValue& json);

    QJsonValue m_json{QJsonValue::Undefined};
};

// The kind of a property follows from its member type; the four object kinds share one storage.
template <QpModelKind K>
class QpTypedValue : public QpValue {
public:
    using QpValue::QpValue;
    QpTypedValue() = default;
    explicit QpTypedValue(const QpValue& other) : QpValue(other) {}
};

using QpText = QpTypedValue<QpModelKind::Text>;
using QpNumber = QpTypedValue<QpModelKind::Number>;
using QpDictionary = QpTypedValue<QpModelKind::Dictionary>;
using QpArray = QpTypedValue<QpModelKind::List>;

size_t qHash(const QpValue& value, size_t seed = 0);
