// Shared helpers of the model tests: fixtures from tests/Model/fixtures, inline JSON, and a check that a
// mapped model holds every value of its JSON under the class's key paths.
#pragma once

#include "QpModelClass.h"
#include "QpModelMapper.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace QpModelsTest {

inline QJsonObject object(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("bad test JSON: %s (%s)", text.constData(), qPrintable(error.errorString()));
    return document.object();
}

inline QJsonObject fixture(const char* name) {
    QFile file(QStringLiteral(QP_SOURCE_DIR "/tests/Model/fixtures/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return object(file.readAll());
}

// A model of class T mapped from a status-200 answer with the given body text.
template <class T>
QpModelRef<T> map(const QByteArray& body) {
    return QpModelMapper::fromJson<T>(object(R"({"head":{"status":200},"body":)" + body + "}"));
}

// The value at a key path ("body.order.orderId"); undefined when a component is missing.
inline QJsonValue at(const QJsonObject& json, QLatin1StringView keyPath) {
    QJsonValue value = json;
    for (const QLatin1StringView component : keyPath.tokenize(QLatin1Char('.'))) {
        if (!value.isObject())
            return QJsonValue(QJsonValue::Undefined);
        value = value.toObject().value(component);
    }
    return value;
}

// The properties of the model whose value differs from what the JSON has at the property's key path
// (texts, numbers and scalars; booleans by their reading). *compared counts the properties that the JSON
// holds, so that a test can tell that a fixture covered them all.
inline QStringList mismatches(const QpModelObject& model, const QJsonObject& sent, int* compared = nullptr) {
    const QJsonObject written = QpModelMapper::toJson(model);
    QStringList differing;
    int count = 0;
    for (const QpModelClass::Property& property : model.modelClass().properties()) {
        if (property.kind() == QpModelKind::Model || property.kind() == QpModelKind::ModelList)
            continue;
        const QJsonValue expected = at(sent, property.keyPath);
        if (expected.isUndefined())
            continue;
        ++count;
        const QJsonValue actual = at(written, property.keyPath);
        bool same = actual == expected;
        if (property.kind() == QpModelKind::Boolean)
            same = actual.toBool() == (expected.isBool() ? expected.toBool() : expected.toDouble() != 0.0);
        if (!same)
            differing.append(property.propertyName());
    }
    if (compared)
        *compared = count;
    return differing;
}

}  // namespace QpModelsTest
