// The operations of the model-mapping facility, driven by each class's table (QpModelClass.h):
// JSON to model, property values to model (database rows, archives), model to JSON (parameter
// objects), a deterministic archive, equality and hash. Thread-safe: classes are immutable once made.
#pragma once

#include "QpModelClass.h"
#include "QpModelList.h"
#include "QpModelRef.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QVariant>
#include <QVariantHash>

class QpModelMapper {
public:
    // Maps a JSON object onto a new model of the class. Gives nothing when the input is not a JSON
    // object or a rule fails (a null or an object for a scalar, a path through a non-object, ...);
    // failures are logged with the class, property and key path, never with values.
    static QpModelRef<QpModelObject> fromJson(const QpModelClass& cls, const QJsonValue& json);
    // The same for the class registered under the name; nothing for an unknown name.
    static QpModelRef<QpModelObject> fromJson(QStringView className, const QJsonValue& json);
    template <class T>
    static QpModelRef<T> fromJson(const QJsonValue& json) {
        return fromJson(T::staticModelClass(), json).template as<T>();
    }

    // Creates a model from property values keyed by property name (not key path), by the storing rules
    // alone: an object property takes the value as it comes, a scalar converts it, a null (or an invalid
    // QVariant) clears an object property and fails a scalar. Values: QString, numbers, bool, QJsonValue,
    // QJsonObject, QJsonArray, QpModelRef<QpModelObject> for a nested model and
    // QList<QpModelRef<QpModelObject>> for a list of models. Names the class does not have are ignored.
    static QpModelRef<QpModelObject> fromValues(const QpModelClass& cls, const QVariantHash& values);
    template <class T>
    static QpModelRef<T> fromValues(const QVariantHash& values) {
        return fromValues(T::staticModelClass(), values).template as<T>();
    }

    // One property's value: an invalid QVariant when absent; QString / qint64 / double / bool /
    // QVariantMap / QVariantList for the object kinds as the value came; the scalar itself; a
    // QpModelRef<QpModelObject> or QList<QpModelRef<QpModelObject>> for nested models and lists.
    static QVariant value(const QpModelObject& model, QStringView property);

    // Writes every property under its key path (nested objects as needed): unset ones as null,
    // nested models as objects, lists of models as arrays with null entries kept.
    static QJsonObject toJson(const QpModelObject& model);

    // An archive that holds, under each property's name, every property that has a value. It depends
    // on the values alone: equal models give byte-identical archives.
    static QByteArray archive(const QpModelObject& model);
    // The model of an archive; nothing when the bytes are no archive of a known class.
    static QpModelRef<QpModelObject> unarchive(const QByteArray& data);
    template <class T>
    static QpModelRef<T> unarchive(const QByteArray& data) {
        return unarchive(data, &T::staticModelClass()).template as<T>();
    }

    // Same exact class and equal values in every property (absent equals only absent).
    static bool equals(const QpModelObject& a, const QpModelObject& b);
    static size_t hash(const QpModelObject& model, size_t seed = 0);

private:
    static QpModelRef<QpModelObject> unarchive(const QByteArray& data, const QpModelClass* expected);
};
