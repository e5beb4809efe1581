/*
 * Converts model objects to and from JSON answers, CBOR archives and variant hashes, and compares
 * and hashes them, each by walking the class's property table. Every path reaches a member through
 * storage() and the row's accessor, then casts it by the row's kind: QpValue for value kinds, the
 * shared pointer inside a QpModelRefBase for Model, a QpModelListBase for ModelList, plain numbers
 * or bools for scalars. Reading JSON applies conversions; writing, archiving and stored values
 * never do. A failing property is logged and fails its whole object, while a nested model that
 * fails is left absent or dropped.
 */
#include "QpModelMapper.h"

#include "QpLog.h"
#include "QpModelRegistry.h"
#include "QpModelScalar.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// Reaches the storage of nested models and lists for the mapper alone.
struct QpModelAccess {
    // Exposes the shared pointer inside a reference, so nested models can be assigned or read
    // without going through QpModelRef's typed interface.
    static std::shared_ptr<QpModelObject>& ptr(QpModelRefBase& ref) { return ref.m_ptr; }
    static const std::shared_ptr<QpModelObject>& ptr(const QpModelRefBase& ref) { return ref.m_ptr; }
    // Marks the list present even for an empty item list, so an empty JSON or archive array gives
    // a present, empty list, while a null resets it to absent.
    static void setItems(QpModelListBase& list, QList<std::shared_ptr<QpModelObject>>&& items) {
        list.m_items = std::move(items);
        list.m_present = true;
    }
};

namespace {

using Property = QpModelClass::Property;
using Entries = QList<std::shared_ptr<QpModelObject>>;

// Archive key holding the class name; archiveMap writes it first and readArchiveMap reads it to
// choose which class to create.
const QLatin1StringView kClassKey("$class");

// Logs only; each caller returns false itself, which stops the mapping of the enclosing object.
void logFailure(const QpModelClass& cls, const Property& property, QLatin1StringView reason) {
    QpLog::warn(u"Model mapping of %1 failed at %2 (key path %3): %4"_s
                    .arg(cls.latin1Name(), property.name, property.keyPath, reason));
}

void* storage(const Property& property, QpModelObject& model) {
    return property.row.member(model);
}

// Casts away const only because the row accessor takes a mutable model; the returned pointer is
// const, and every caller here only reads through it.
const void* storage(const Property& property, const QpModelObject& model) {
    return property.row.member(const_cast<QpModelObject&>(model));
}

// --- Scalars ---

// The JSON text held an integer (kept exact), not a number with a fraction or beyond the signed range.
bool isExactInteger(const QJsonValue& number) {
    // Example: 42 reads back as LongLong, while 42.5 or 1e20 read back as Double.
    return number.toVariant().typeId() == QMetaType::LongLong;
}

// The unsigned reading of a JSON number or boolean. An exact integer is taken as it is, never through a
// double (which would turn 2^63 - 1 into 2^63); only a number beyond the signed range goes the double
// way, up to 2^64 - 1. A fraction is cut off; a negative integer keeps its bits.
quint64 unsignedOf(const QJsonValue& number) {
    // Example: 1.5e19 is not exact and is at least 2^63, so it becomes quint64(1.5e19); 3e19 is at
    // least 2^64 and clamps to the maximum; 7 goes through integerOf.
    if (number.isDouble() && !isExactInteger(number)) {
        const double d = number.toDouble();
        // 2^63 is the first double no qint64 can hold, so values from here up cannot use
        // integerOf; converting 2^64 or more to quint64 would overflow, hence the clamp.
        if (d >= 9223372036854775808.0)
            return d >= 18446744073709551616.0 ? std::numeric_limits<quint64>::max() : quint64(d);
    }
    return quint64(QpModelScalar::integerOf(number));
}

// Stores a value into a scalar member by the kinds' rules; false (with the reason) when the rules fail.
bool storeScalar(QpModelKind kind, void* member, const QJsonValue& value, QLatin1StringView* reason) {
    // Scalars have no absent state, so a null cannot be stored and fails the property; this also
    // catches the null that jsonOfVariant gives for an empty variant.
    if (value.isNull() || value.isUndefined()) {
        *reason = QLatin1StringView("null for a scalar");
        return false;
    }
    if (value.isObject() || value.isArray()) {
        *reason = QLatin1StringView("object or array for a scalar");
        return false;
    }
    // Texts are read by kind: signed kinds take the leading integer, Boolean uses textBool, Double
    // and Float the leading double, and UnsignedInteger refuses text.
    const bool text = value.isString();
    switch (kind) {
    case QpModelKind::Integer:
        *static_cast<qint64*>(member) =
            text ? QpModelScalar::leadingInteger(value.toString()) : QpModelScalar::integerOf(value);
        return true;
    case QpModelKind::Int: {
        // Example: 3000000000 clamps to 2147483647 and -3000000000 to -2147483648 rather than
        // wrapping.
        const qint64 wide = text ? QpModelScalar::leadingInteger(value.toString()) : QpModelScalar::integerOf(value);
        *static_cast<qint32*>(member) = qint32(qBound(qint64(std::numeric_limits<qint32>::min()), wide,
                                                      qint64(std::numeric_limits<qint32>::max())));
        return true;
    }
    case QpModelKind::UnsignedInteger:
        // A text reaches an unsigned member only through the IntegerAsNumber conversion, which
        // storeJson applies before falling through to here.
        if (text) {
            *reason = QLatin1StringView("text for an unsigned integer");
            return false;
        }
        *static_cast<quint64*>(member) = unsignedOf(value);
        return true;
    // A number counts as true when nonzero, so 0.5 gives true and 0 gives false; a boolean is
    // taken as it is.
    case QpModelKind::Boolean:
        if (text)
            *static_cast<bool*>(member) = QpModelScalar::textBool(value.toString());
        else if (value.isBool())
            *static_cast<bool*>(member) = value.toBool();
        else
            *static_cast<bool*>(member) = value.toDouble() != 0.0;
        return true;
    case QpModelKind::Double:
    case QpModelKind::Float: {
        double d = 0.0;
        if (text)
            d = QpModelScalar::leadingDouble(value.toString());
        else if (value.isBool())
            d = value.toBool() ? 1.0 : 0.0;
        else
            d = value.toDouble();
        // A number beyond the member's range (after narrowing, for a float) holds no finite number: it
        // reads as 0, as a text without a number does, so that every stored value archives and compares.
        if (kind == QpModelKind::Double) {
            *static_cast<double*>(member) = std::isfinite(d) ? d : 0.0;
        } else {
            // Narrowing can overflow on its own: 1e300 is finite as a double but infinite as a
            // float, so it is stored as 0.
            const float f = float(d);
            *static_cast<float*>(member) = std::isfinite(f) ? f : 0.0f;
        }
        return true;
    }
    // Value, Model and ModelList kinds are routed elsewhere by storeJson and storePlain, so
    // reaching this fails the property.
    default:
        *reason = QLatin1StringView("not a scalar");
        return false;
    }
}

// --- JSON to model ---

bool mapObject(const QpModelClass& cls, const QJsonObject& json, QpModelObject& model);

// Creates a fresh instance and returns null if any property fails, so a caller keeps either the
// whole object or nothing, never a half-filled one.
std::shared_ptr<QpModelObject> mapNew(const QpModelClass& cls, const QJsonObject& json) {
    std::shared_ptr<QpModelObject> model = cls.create();
    if (!mapObject(cls, json, *model))
        return nullptr;
    return model;
}

// Missing lets the property keep its default; Failed means the path crossed a value that is not an
// object, and it fails the whole object.
enum class Lookup { Found, Missing, Failed };

// Walks the key-path components one object at a time. Example for "body.list": no body gives
// Missing; body 5 or body null gives Failed; a body without list gives Missing; a list of any
// type, even null, gives Found.
Lookup readKeyPath(const QJsonObject& json, const Property& property, QJsonValue& out) {
    const auto& components = property.components;
    if (components.size() == 1) {
        out = json.value(components.at(0));
        return out.isUndefined() ? Lookup::Missing : Lookup::Found;
    }
    // The nested object is held by value in level, and current points at it so the walk descends
    // without recursion; the top level is read in place without a copy.
    QJsonObject level;
    const QJsonObject* current = &json;
    for (qsizetype i = 0;; ++i) {
        QJsonValue value = current->value(components.at(i));
        if (value.isUndefined())
            return Lookup::Missing;
        // The last component is returned whatever its type; type checks are left to storeJson.
        if (i + 1 == components.size()) {
            out = std::move(value);
            return Lookup::Found;
        }
        if (!value.isObject())
            return Lookup::Failed;
        level = value.toObject();
        current = &level;
    }
}

// Stores one JSON value read from a key path: the property's transformer or conversion first, then the
// storing rules of its kind.
bool storeJson(const QpModelClass& cls, const Property& property, QpModelObject& model, const QJsonValue& value) {
    // Conversions run before the kind's storing rules, so a value a conversion handles never
    // reaches storeScalar.
    void* member = storage(property, model);
    const QpModelKind kind = property.row.kind;
    switch (kind) {
    case QpModelKind::Text:
    case QpModelKind::Number:
    case QpModelKind::Dictionary:
    case QpModelKind::List:
    case QpModelKind::Money: {
        QpValue& target = *static_cast<QpValue*>(member);
        // Base64 cases: JSON null becomes a present empty text, a non-text fails the object, and
        // text that does not decode leaves the property absent while the object still succeeds.
        if (property.row.conversion == QpModelConversion::Base64Text) {
            if (value.isNull()) {
                target = QpValue(u""_s);
                return true;
            }
            if (!value.isString()) {
                logFailure(cls, property, QLatin1StringView("Base64 conversion of a value that is no text"));
                return false;
            }
            const std::optional<QString> decoded = QpModelScalar::decodeBase64Text(value.toString());
            if (decoded) {
                QpLog::debug(u"Decoded: %1"_s.arg(*decoded));
                target = QpValue(*decoded);
            } else {
                target.reset();
            }
            return true;
        }
        // Without a conversion the JSON value is kept as it came, whatever its type, so a number
        // sent for a Text property is held as a number.
        target = QpValue(value);
        return true;
    }
    case QpModelKind::Model: {
        std::shared_ptr<QpModelObject>& target = QpModelAccess::ptr(*static_cast<QpModelRefBase*>(member));
        // Anything but an object leaves the reference absent, and so does a nested object that
        // fails to map; the outer model still succeeds.
        target = value.isObject() ? mapNew(property.nestedClass(), value.toObject()) : nullptr;
        return true;
    }
    case QpModelKind::ModelList: {
        QpModelListBase& target = *static_cast<QpModelListBase*>(member);
        // Null resets the list to absent rather than empty, keeping the two states apart; any
        // other non-array fails the object.
        if (value.isNull()) {
            target.reset();
            return true;
        }
        if (!value.isArray()) {
            logFailure(cls, property, QLatin1StringView("list of models from a value that is no array"));
            return false;
        }
        const QJsonArray array = value.toArray();
        const QpModelClass& nested = property.nestedClass();
        Entries entries;
        entries.reserve(array.size());
        // Only objects and nulls keep their places: an object that fails to map, or a number or
        // text, is dropped. Example: [{valid}, null, 7] gives two entries, the model and then a
        // null.
        for (const QJsonValueConstRef entry : array) {
            if (entry.isNull()) {
                entries.append(nullptr);
            } else if (entry.isObject()) {
                if (std::shared_ptr<QpModelObject> mapped = mapNew(nested, entry.toObject()))
                    entries.append(std::move(mapped));
            }
        }
        // The new entries replace the list's old content as a whole and mark it present, so []
        // gives a present, empty list.
        QpModelAccess::setItems(target, std::move(entries));
        return true;
    }
    default:
        break;
    }
    // Null gives 0 instead of failing, and a negative reading such as -5 is stored as 2^64 - 5;
    // objects and arrays fall through to storeScalar and fail there.
    if (property.row.conversion == QpModelConversion::IntegerAsNumber) {
        // The signed integer reading (clamped to its range) of a number, boolean or text, kept as unsigned.
        if (value.isNull()) {
            *static_cast<quint64*>(member) = 0;
            return true;
        }
        if (value.isString()) {
            *static_cast<quint64*>(member) = quint64(QpModelScalar::leadingInteger(value.toString()));
            return true;
        }
        if (value.isDouble() || value.isBool()) {
            *static_cast<quint64*>(member) = quint64(QpModelScalar::integerOf(value));
            return true;
        }
    }
    // Scalar kinds without a conversion, or with a conversion that did not take the value, get the
    // plain scalar rules.
    QLatin1StringView reason;
    if (!storeScalar(kind, member, value, &reason)) {
        logFailure(cls, property, reason);
        return false;
    }
    return true;
}

// Properties run in table order; keys the table does not name are ignored, missing paths keep the
// defaults, and the first failure stops the walk, leaving the partly filled model for mapNew to
// discard.
bool mapObject(const QpModelClass& cls, const QJsonObject& json, QpModelObject& model) {
    // An invalid table fails every mapping of the class before any key is read.
    if (!cls.isValid()) {
        QpLog::warn(u"Model mapping of %1 failed: its key-path table is not valid"_s.arg(cls.latin1Name()));
        return false;
    }
    // One QJsonValue is reused across properties; readKeyPath sets it before each use.
    QJsonValue value;
    for (const Property& property : cls.properties()) {
        switch (readKeyPath(json, property, value)) {
        case Lookup::Missing:
            continue;
        case Lookup::Failed:
            logFailure(cls, property, QLatin1StringView("key path runs through a value that is no object"));
            return false;
        case Lookup::Found:
            if (!storeJson(cls, property, model, value))
                return false;
            break;
        }
    }
    return true;
}

// --- Stored values to model (rows, archives) ---

// Stores a value of an object or scalar kind by the storing rules alone (no conversion).
bool storePlain(const QpModelClass& cls, const Property& property, QpModelObject& model, const QJsonValue& value) {
    // Rows and archives already hold converted values, so no conversion runs here; a decoded
    // Base64 text would otherwise be decoded a second time.
    void* member = storage(property, model);
    // Value kinds keep any JSON value, including null, as it comes.
    if (qpModelKindIsValue(property.row.kind)) {
        *static_cast<QpValue*>(member) = QpValue(value);
        return true;
    }
    QLatin1StringView reason;
    if (!storeScalar(property.row.kind, member, value, &reason)) {
        logFailure(cls, property, reason);
        return false;
    }
    return true;
}

// Turns a stored or caller-given variant into the JSON form storePlain expects; an empty or null
// variant becomes JSON null, which scalar kinds then refuse.
QJsonValue jsonOfVariant(const QVariant& variant) {
    if (!variant.isValid() || variant.isNull())
        return QJsonValue(QJsonValue::Null);
    const QMetaType type = variant.metaType();
    if (type == QMetaType::fromType<QJsonValue>())
        return variant.value<QJsonValue>();
    if (type == QMetaType::fromType<QJsonObject>())
        return variant.value<QJsonObject>();
    if (type == QMetaType::fromType<QJsonArray>())
        return variant.value<QJsonArray>();
    if (type == QMetaType::fromType<QString>())
        return variant.toString();
    switch (type.id()) {
    case QMetaType::Bool:
        return variant.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Every signed or small integer type widens to a JSON integer and stays exact.
        return QJsonValue(variant.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 value = variant.toULongLong();
        // Values above the signed maximum become doubles: 2^64 - 1 becomes 2^64 as a double, which
        // unsignedOf clamps back to 2^64 - 1, while 2^63 comes back exactly.
        return value <= quint64(std::numeric_limits<qint64>::max()) ? QJsonValue(qint64(value))
                                                                     : QJsonValue(double(value));
    }
    default:
        // Other types, such as doubles and variant maps, go through Qt's own conversion.
        return QJsonValue::fromVariant(variant);
    }
}

// Nested models and lists arrive as QpModelRef<QpModelObject> values, the same types value()
// returns, and are shared, not copied; other kinds are turned into JSON and stored by the plain
// rules.
bool storeVariant(const QpModelClass& cls, const Property& property, QpModelObject& model, const QVariant& variant) {
    const QpModelKind kind = property.row.kind;
    if (kind == QpModelKind::Model) {
        std::shared_ptr<QpModelObject>& target = QpModelAccess::ptr(*static_cast<QpModelRefBase*>(storage(property, model)));
        if (!variant.isValid() || variant.isNull()) {
            target.reset();
            return true;
        }
        // The variant type must match exactly, so a variant holding a typed reference such as
        // QpModelRef<QpModelEmployee> is refused.
        if (variant.metaType() != QMetaType::fromType<QpModelRef<QpModelObject>>()) {
            logFailure(cls, property, QLatin1StringView("nested model from a value that is no model"));
            return false;
        }
        const std::shared_ptr<QpModelObject> nested = variant.value<QpModelRef<QpModelObject>>().shared();
        // A null reference inside the variant passes and leaves the property absent; a model must
        // be of the nested class or a subclass of it.
        if (nested && !nested->modelClass().inherits(property.nestedClass())) {
            logFailure(cls, property, QLatin1StringView("nested model of another class"));
            return false;
        }
        target = nested;
        return true;
    }
    if (kind == QpModelKind::ModelList) {
        QpModelListBase& target = *static_cast<QpModelListBase*>(storage(property, model));
        if (!variant.isValid() || variant.isNull()) {
            target.reset();
            return true;
        }
        if (variant.metaType() != QMetaType::fromType<QList<QpModelRef<QpModelObject>>>()) {
            logFailure(cls, property, QLatin1StringView("list of models from a value that is no list of models"));
            return false;
        }
        const QList<QpModelRef<QpModelObject>> refs = variant.value<QList<QpModelRef<QpModelObject>>>();
        Entries entries;
        entries.reserve(refs.size());
        for (const QpModelRef<QpModelObject>& ref : refs) {
            // One entry of another class fails the whole list and the object; null references are
            // kept as null entries.
            if (ref && !ref->modelClass().inherits(property.nestedClass())) {
                logFailure(cls, property, QLatin1StringView("list entry of another class"));
                return false;
            }
            entries.append(ref.shared());
        }
        QpModelAccess::setItems(target, std::move(entries));
        return true;
    }
    return storePlain(cls, property, model, jsonOfVariant(variant));
}

// --- Model to JSON ---

void insertAtPath(QJsonObject& object, const Property& property, qsizetype at, const QJsonValue& value) {
    // Builds nested objects for dotted key paths and merges them with what earlier properties
    // wrote. Example: "body.hasMore" and then "body.list" both land in one "body" object; a
    // non-object already at a prefix is replaced by an object.
    const QLatin1StringView key = property.components.at(at);
    if (at + 1 == property.components.size()) {
        object.insert(key, value);
        return;
    }
    // QJsonObject children are values, so each level is copied, filled and inserted back.
    QJsonObject child = object.value(key).toObject();
    insertAtPath(child, property, at + 1, value);
    object.insert(key, child);
}

// Unsigned values above the signed maximum become doubles and lose exactness: 2^64 - 1 is written
// as 1.8446744073709552e19.
QJsonValue jsonOfScalar(QpModelKind kind, const void* member) {
    switch (kind) {
    case QpModelKind::Integer:
        return QJsonValue(*static_cast<const qint64*>(member));
    case QpModelKind::Int:
        return QJsonValue(*static_cast<const qint32*>(member));
    case QpModelKind::UnsignedInteger: {
        const quint64 value = *static_cast<const quint64*>(member);
        return value <= quint64(std::numeric_limits<qint64>::max()) ? QJsonValue(qint64(value))
                                                                     : QJsonValue(double(value));
    }
    case QpModelKind::Boolean:
        return QJsonValue(*static_cast<const bool*>(member));
    case QpModelKind::Double:
        return QJsonValue(*static_cast<const double*>(member));
    case QpModelKind::Float:
        return QJsonValue(double(*static_cast<const float*>(member)));
    // Non-scalar kinds are handled by writeJson before this is reached.
    default:
        return QJsonValue(QJsonValue::Null);
    }
}

// Writes every property at its key path, so the output has the answer's shape, such as hasMore
// under body. Absent values, models and lists appear as null rather than being left out, and
// Base64 texts are written decoded.
QJsonObject writeJson(const QpModelObject& model) {
    QJsonObject out;
    const QpModelClass& cls = model.modelClass();
    for (const Property& property : cls.properties()) {
        const void* member = storage(property, model);
        QJsonValue value(QJsonValue::Null);
        switch (property.row.kind) {
        case QpModelKind::Text:
        case QpModelKind::Number:
        case QpModelKind::Dictionary:
        case QpModelKind::List:
        case QpModelKind::Money: {
            const QpValue& stored = *static_cast<const QpValue*>(member);
            if (stored.has())
                value = stored.json();
            break;
        }
        case QpModelKind::Model: {
            const auto& nested = QpModelAccess::ptr(*static_cast<const QpModelRefBase*>(member));
            if (nested)
                value = writeJson(*nested);
            break;
        }
        case QpModelKind::ModelList: {
            const QpModelListBase& list = *static_cast<const QpModelListBase*>(member);
            if (list.has()) {
                QJsonArray array;
                for (const auto& entry : list.entries())
                    array.append(entry ? QJsonValue(writeJson(*entry)) : QJsonValue(QJsonValue::Null));
                value = array;
            }
            break;
        }
        default:
            value = jsonOfScalar(property.row.kind, member);
            break;
        }
        insertAtPath(out, property, 0, value);
    }
    return out;
}

// --- Archive ---

// JSON to CBOR with every number in one form: integral values as integers, others as doubles.
QCborValue cborOfJson(const QJsonValue& value) {
    // Numbers are unified so that 3 and 3.0 archive alike.
    switch (value.type()) {
    case QJsonValue::Bool:
        return QCborValue(value.toBool());
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // toInteger(0) returns 0 for a non-integral or out-of-range number, so 2.5 yields 0, which
        // differs from 2.5 and keeps the double; 1e20 likewise stays a double.
        const qint64 exact = value.toInteger(0);
        if (double(exact) == d)
            return QCborValue(exact);
        return QCborValue(d);
    }
    case QJsonValue::String:
        return QCborValue(value.toString());
    case QJsonValue::Array: {
        QCborArray array;
        for (const QJsonValueConstRef entry : value.toArray())
            array.append(cborOfJson(entry));
        return array;
    }
    case QJsonValue::Object: {
        QCborMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            map.insert(it.key(), cborOfJson(it.value()));
        return map;
    }
    default:
        // Null and undefined archive as CBOR null.
        return QCborValue(QCborValue::Null);
    }
}

// Archives by property name, not key path, so archives do not depend on the JSON shape. Absent
// values, models and lists are left out, so reading them back leaves them absent; scalars are
// always written.
QCborMap archiveMap(const QpModelObject& model) {
    QCborMap map;
    const QpModelClass& cls = model.modelClass();
    // The class name goes in first so readArchiveMap can choose the class before reading any
    // property.
    map.insert(kClassKey, QCborValue(cls.name()));
    for (const Property& property : cls.properties()) {
        const void* member = storage(property, model);
        switch (property.row.kind) {
        case QpModelKind::Text:
        case QpModelKind::Number:
        case QpModelKind::Dictionary:
        case QpModelKind::List:
        case QpModelKind::Money: {
            const QpValue& stored = *static_cast<const QpValue*>(member);
            if (stored.has())
                map.insert(property.name, cborOfJson(stored.json()));
            break;
        }
        case QpModelKind::Model: {
            const auto& nested = QpModelAccess::ptr(*static_cast<const QpModelRefBase*>(member));
            if (nested)
                map.insert(property.name, archiveMap(*nested));
            break;
        }
        case QpModelKind::ModelList: {
            const QpModelListBase& list = *static_cast<const QpModelListBase*>(member);
            if (list.has()) {
                QCborArray array;
                for (const auto& entry : list.entries())
                    array.append(entry ? QCborValue(archiveMap(*entry)) : QCborValue(QCborValue::Null));
                map.insert(property.name, array);
            }
            break;
        }
        case QpModelKind::Double:
            map.insert(property.name, QCborValue(*static_cast<const double*>(member)));
            break;
        case QpModelKind::Float:
            map.insert(property.name, QCborValue(double(*static_cast<const float*>(member))));
            break;
        case QpModelKind::Boolean:
            map.insert(property.name, QCborValue(*static_cast<const bool*>(member)));
            break;
        case QpModelKind::Integer:
            map.insert(property.name, QCborValue(*static_cast<const qint64*>(member)));
            break;
        case QpModelKind::Int:
            map.insert(property.name, QCborValue(qint64(*static_cast<const qint32*>(member))));
            break;
        case QpModelKind::UnsignedInteger:
            // Kept bit for bit in a signed integer; reading it back as unsigned restores it.
            map.insert(property.name, QCborValue(qint64(*static_cast<const quint64*>(member))));
            break;
        }
    }
    return map;
}

// Chooses the class by the archived name; expected is used for a name the registry does not know
// but that equals expected's own name. An unknown class, or one that is neither expected nor its
// subclass, gives null.
std::shared_ptr<QpModelObject> readArchiveMap(const QCborMap& map, const QpModelClass* expected) {
    const QString className = map.value(kClassKey).toString();
    const QpModelClass* cls = QpModelRegistry::classNamed(className);
    if (!cls && expected && expected->name() == className)
        cls = expected;
    if (!cls || (expected && !cls->inherits(*expected)))
        return nullptr;
    std::shared_ptr<QpModelObject> model = cls->create();
    for (const Property& property : cls->properties()) {
        const QCborValue stored = map.value(property.name);
        // Properties missing from the archive keep the fresh instance's defaults.
        if (stored.isUndefined())
            continue;
        void* member = storage(property, *model);
        if (property.row.kind == QpModelKind::Model) {
            // A non-map, or a nested archive of an unknown or unrelated class, leaves the
            // reference absent without failing the outer model.
            QpModelAccess::ptr(*static_cast<QpModelRefBase*>(member)) =
                stored.isMap() ? readArchiveMap(stored.toMap(), &property.nestedClass()) : nullptr;
        } else if (property.row.kind == QpModelKind::ModelList) {
            QpModelListBase& list = *static_cast<QpModelListBase*>(member);
            // A non-array resets the list to absent; entries follow the JSON rules: nulls are
            // kept, maps are read, and anything else or an unreadable map is dropped.
            if (!stored.isArray()) {
                list.reset();
                continue;
            }
            const QCborArray array = stored.toArray();
            Entries entries;
            entries.reserve(array.size());
            for (const QCborValue& entry : array) {
                if (entry.isNull())
                    entries.append(nullptr);
                else if (entry.isMap()) {
                    if (std::shared_ptr<QpModelObject> read = readArchiveMap(entry.toMap(), &property.nestedClass()))
                        entries.append(std::move(read));
                }
            }
            QpModelAccess::setItems(list, std::move(entries));
        } else if (!storePlain(*cls, property, *model, stored.toJsonValue())) {
            return nullptr;
        }
    }
    return model;
}

// --- Equality and hash ---

bool equalProperty(const Property& property, const QpModelObject& a, const QpModelObject& b) {
    // Compares by kind: models are equal when they are the same object or deeply equal, lists go
    // through QpModelListBase::equal, and doubles and floats compare with ==.
    const void* x = storage(property, a);
    const void* y = storage(property, b);
    switch (property.row.kind) {
    case QpModelKind::Text:
    case QpModelKind::Number:
    case QpModelKind::Dictionary:
    case QpModelKind::List:
    case QpModelKind::Money:
        return *static_cast<const QpValue*>(x) == *static_cast<const QpValue*>(y);
    case QpModelKind::Model: {
        const auto& p = QpModelAccess::ptr(*static_cast<const QpModelRefBase*>(x));
        const auto& q = QpModelAccess::ptr(*static_cast<const QpModelRefBase*>(y));
        // Two absent references are equal through p == q.
        return p == q || (p && q && QpModelMapper::equals(*p, *q));
    }
    case QpModelKind::ModelList:
        return QpModelListBase::equal(*static_cast<const QpModelListBase*>(x), *static_cast<const QpModelListBase*>(y));
    case QpModelKind::Integer:
        return *static_cast<const qint64*>(x) == *static_cast<const qint64*>(y);
    case QpModelKind::Int:
        return *static_cast<const qint32*>(x) == *static_cast<const qint32*>(y);
    case QpModelKind::UnsignedInteger:
        return *static_cast<const quint64*>(x) == *static_cast<const quint64*>(y);
    case QpModelKind::Boolean:
        return *static_cast<const bool*>(x) == *static_cast<const bool*>(y);
    case QpModelKind::Double:
        return *static_cast<const double*>(x) == *static_cast<const double*>(y);
    case QpModelKind::Float:
        return *static_cast<const float*>(x) == *static_cast<const float*>(y);
    }
    return false;
}

// Hashes by the same kinds as equalProperty, so equal properties give equal hashes.
size_t hashProperty(const Property& property, const QpModelObject& model) {
    const void* x = storage(property, model);
    switch (property.row.kind) {
    case QpModelKind::Text:
    case QpModelKind::Number:
    case QpModelKind::Dictionary:
    case QpModelKind::List:
    case QpModelKind::Money:
        return qHash(*static_cast<const QpValue*>(x));
    case QpModelKind::Model: {
        const auto& p = QpModelAccess::ptr(*static_cast<const QpModelRefBase*>(x));
        return p ? QpModelMapper::hash(*p) : 0;
    }
    case QpModelKind::ModelList: {
        const QpModelListBase& list = *static_cast<const QpModelListBase*>(x);
        // The size is mixed in and entry hashes are XORed, so entry order does not change the
        // result; a null entry adds 0.
        size_t h = qHash(list.size());
        for (const auto& entry : list.entries())
            h ^= entry ? QpModelMapper::hash(*entry) : 0;
        return h;
    }
    case QpModelKind::Integer:
        return qHash(*static_cast<const qint64*>(x));
    case QpModelKind::Int:
        return qHash(*static_cast<const qint32*>(x));
    case QpModelKind::UnsignedInteger:
        return qHash(*static_cast<const quint64*>(x));
    case QpModelKind::Boolean:
        return qHash(*static_cast<const bool*>(x));
    case QpModelKind::Double:
        return qHash(*static_cast<const double*>(x));
    case QpModelKind::Float:
        return qHash(*static_cast<const float*>(x));
    }
    return 0;
}

}  // namespace

// A non-object JSON value, or any property failure inside mapNew, gives an empty reference.
QpModelRef<QpModelObject> QpModelMapper::fromJson(const QpModelClass& cls, const QJsonValue& json) {
    if (!json.isObject())
        return {};
    return QpModelRef<QpModelObject>::fromShared(mapNew(cls, json.toObject()));
}

QpModelRef<QpModelObject> QpModelMapper::fromJson(QStringView className, const QJsonValue& json) {
    // An unknown class name gives an empty reference.
    const QpModelClass* cls = QpModelRegistry::classNamed(className);
    if (!cls)
        return {};
    return fromJson(*cls, json);
}

// Keys that name no property are ignored; each value goes through storeVariant without conversion,
// and one failing value gives an empty reference instead of a partial model.
QpModelRef<QpModelObject> QpModelMapper::fromValues(const QpModelClass& cls, const QVariantHash& values) {
    if (!cls.isValid())
        return {};
    std::shared_ptr<QpModelObject> model = cls.create();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const Property* property = cls.property(it.key());
        if (property && !storeVariant(cls, *property, *model, it.value()))
            return {};
    }
    return QpModelRef<QpModelObject>::fromShared(std::move(model));
}

// Reads one property by name; an unknown name or an absent value gives an invalid QVariant.
QVariant QpModelMapper::value(const QpModelObject& model, QStringView name) {
    const Property* property = model.modelClass().property(name);
    if (!property)
        return QVariant();
    const void* member = storage(*property, model);
    switch (property->row.kind) {
    case QpModelKind::Text:
    case QpModelKind::Number:
    case QpModelKind::Dictionary:
    case QpModelKind::List:
    case QpModelKind::Money: {
        const QpValue& stored = *static_cast<const QpValue*>(member);
        if (!stored.has())
            return QVariant();
        const QJsonValue& json = stored.json();
        // Integral numbers come back as qint64 and the rest as double: 3.0 gives 3 and 2.5 gives
        // 2.5, matching how cborOfJson archives them.
        if (json.isDouble()) {
            const qint64 exact = json.toInteger(0);
            return double(exact) == json.toDouble() ? QVariant(exact) : QVariant(json.toDouble());
        }
        return json.toVariant();
    }
    case QpModelKind::Model: {
        const auto& nested = QpModelAccess::ptr(*static_cast<const QpModelRefBase*>(member));
        // Returned as QpModelRef<QpModelObject>, the exact type storeVariant accepts, so the
        // result can be fed back into fromValues.
        return nested ? QVariant::fromValue(QpModelRef<QpModelObject>::fromShared(nested)) : QVariant();
    }
    case QpModelKind::ModelList: {
        const QpModelListBase& list = *static_cast<const QpModelListBase*>(member);
        if (!list.has())
            return QVariant();
        // Null entries stay as empty references at their places.
        QList<QpModelRef<QpModelObject>> refs;
        refs.reserve(list.size());
        for (const auto& entry : list.entries())
            refs.append(QpModelRef<QpModelObject>::fromShared(entry));
        return QVariant::fromValue(refs);
    }
    case QpModelKind::Integer:
        return QVariant(*static_cast<const qint64*>(member));
    case QpModelKind::Int:
        return QVariant(*static_cast<const qint32*>(member));
    case QpModelKind::UnsignedInteger:
        return QVariant(*static_cast<const quint64*>(member));
    case QpModelKind::Boolean:
        return QVariant(*static_cast<const bool*>(member));
    case QpModelKind::Double:
        return QVariant(*static_cast<const double*>(member));
    case QpModelKind::Float:
        return QVariant(*static_cast<const float*>(member));
    }
    return QVariant();
}

QJsonObject QpModelMapper::toJson(const QpModelObject& model) {
    return writeJson(model);
}

QByteArray QpModelMapper::archive(const QpModelObject& model) {
    // The root is the class-tagged map from archiveMap, which unarchive requires.
    return QCborValue(archiveMap(model)).toCbor();
}

QpModelRef<QpModelObject> QpModelMapper::unarchive(const QByteArray& data) {
    // Without an expected class, any registered class named in the archive is accepted.
    return unarchive(data, nullptr);
}

QpModelRef<QpModelObject> QpModelMapper::unarchive(const QByteArray& data, const QpModelClass* expected) {
    QCborParserError error;
    // Malformed CBOR, or a root that is not a map, gives an empty reference.
    const QCborValue root = QCborValue::fromCbor(data, &error);
    if (error.error != QCborError::NoError || !root.isMap())
        return {};
    return QpModelRef<QpModelObject>::fromShared(readArchiveMap(root.toMap(), expected));
}

bool QpModelMapper::equals(const QpModelObject& a, const QpModelObject& b) {
    if (&a == &b)
        return true;
    const QpModelClass& cls = a.modelClass();
    // Classes are compared by address, since each class's table is a single function-local static;
    // an instance of a subclass never equals an instance of its base.
    if (&cls != &b.modelClass())
        return false;
    for (const Property& property : cls.properties()) {
        if (!equalProperty(property, a, b))
            return false;
    }
    return true;
}

// XORs each property's hash into the seed; the class is not mixed in, so instances of two classes
// with equal properties can hash alike, and equals still tells them apart.
size_t QpModelMapper::hash(const QpModelObject& model, size_t seed) {
    size_t h = seed;
    for (const Property& property : model.modelClass().properties())
        h ^= hashProperty(property, model);
    return h;
}
