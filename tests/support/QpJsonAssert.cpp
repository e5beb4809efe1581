/*
 * Finds the first way a JSON value differs from an expected one and phrases it for a test failure.
 * compare walks both values depth first, carrying a path such as `user.tags[2]` that at() and the
 * array branch extend, and describe() renders each side with its JSON type. The byte overload
 * parses a wire body and hands its object to the value overload.
 */
#include "QpJsonAssert.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

namespace {
QString describe(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null: return u"null"_s;
    case QJsonValue::Bool: return value.toBool() ? u"true"_s : u"false"_s;
    // 17 significant digits print each double distinctly, so two numbers that differ never read as
    // equal in the message.
    case QJsonValue::Double: return u"number "_s + QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::String: return u"text \"%1\""_s.arg(value.toString());
    case QJsonValue::Array:
        return u"array "_s + QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return u"object "_s + QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Undefined: break;
    }
    return u"nothing (absent)"_s;
}

QString at(const QString& where, const QString& key) {
    return where.isEmpty() ? key : where + QLatin1Char('.') + key;
}

QString compare(const QJsonValue& actual, const QJsonValue& expected, const QString& where) {
    const QString place = where.isEmpty() ? u"the body"_s : where;
    // A type mismatch ends the walk here; scalars compare by value, while containers go on item by
    // item. A key absent from `actual` arrives as Undefined, so expected {"os":"2"} against {}
    // reads `os: expected text "2", got nothing (absent)`.
    if (actual.type() != expected.type() || (!actual.isObject() && !actual.isArray() && actual != expected))
        return u"%1: expected %2, got %3"_s.arg(place, describe(expected), describe(actual));
    if (actual.isArray()) {
        const QJsonArray a = actual.toArray(), e = expected.toArray();
        // The shared prefix is compared first, so a changed item is reported before a difference
        // in length.
        for (qsizetype i = 0; i < qMin(a.size(), e.size()); ++i) {
            const QString d = compare(a.at(i), e.at(i), u"%1[%2]"_s.arg(where).arg(i));
            if (!d.isEmpty()) return d;
        }
        if (a.size() != e.size())
            return u"%1: expected %2 items, got %3"_s.arg(place).arg(e.size()).arg(a.size());
    }
    if (actual.isObject()) {
        const QJsonObject a = actual.toObject(), e = expected.toObject();
        // Expected keys are checked before extra ones, so a missing or wrong key is reported ahead
        // of an unexpected one.
        for (auto it = e.begin(); it != e.end(); ++it) {
            const QString d = compare(a.value(it.key()), it.value(), at(where, it.key()));
            if (!d.isEmpty()) return d;
        }
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!e.contains(it.key()))
                return u"%1: expected no such key, got %2"_s.arg(at(where, it.key()), describe(it.value()));
    }
    return {};
}
}  // namespace

QString QpJsonAssert::difference(const QJsonValue& actual, const QJsonValue& expected) {
    return compare(actual, expected, {});
}

QString QpJsonAssert::difference(const QByteArray& json, const QJsonObject& expected) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON that is not an object, such as an array, is rejected here too; the raw body is
    // quoted to show what came.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return u"the body is not one JSON object (%1): %2"_s.arg(error.errorString(), QString::fromUtf8(json));
    return difference(document.object(), expected);
}
