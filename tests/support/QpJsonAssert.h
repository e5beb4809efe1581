#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QTest>

// Compares JSON as the server reads it: the same keys with the same values and the same JSON types
// (text "2" is not number 2, null is not absent), nested objects and arrays alike. The order of an
// object's keys carries no meaning and is ignored; the order of an array's items is compared.
namespace QpJsonAssert {
// Empty when they agree; else the first difference, e.g. `os: expected text "2", got number 2`.
QString difference(const QJsonValue& actual, const QJsonValue& expected);
// The same for a body as it came over the wire, which must be one JSON object.
QString difference(const QByteArray& json, const QJsonObject& expected);
}  // namespace QpJsonAssert

// Fails the test with the first difference when `actual` (a JSON value or object, or the raw bytes
// of a body) and `expected` disagree.
#define QP_COMPARE_JSON(actual, expected)                                          \
    do {                                                                          \
        const QString qpJsonDifference = QpJsonAssert::difference(actual, expected); \
        QVERIFY2(qpJsonDifference.isEmpty(), qPrintable(qpJsonDifference));        \
    } while (false)
