/*
 * Implements QpFormValue as a tagged value. Scalars live in the QVariant m_scalar, while lists and
 * dictionaries live in a Container held by shared_ptr, so copies of one value share it and see
 * each other's writes. Integers are stored as qint64 and other numbers as double; toInteger,
 * toString and operator== branch on that storage so that large integers stay exact. Dictionaries
 * never hold null: dictionary() skips null entries and setValue turns a null into a removal, so
 * contains() is false for a key set to null. Accessors used on the wrong kind return empty results
 * and writes do nothing.
 */
#include "QpFormValue.h"
#include <QMap>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// Both members are present for each container, but lists use only list and dictionaries only map.
struct QpFormValue::Container {
    QList<QpFormValue> list;
    QMap<QString, QpFormValue> map;
};

namespace {
// Integers up to 2^53 read back exactly from a double.
constexpr double kExactLimit = 9007199254740992.0;
}

QpFormValue::QpFormValue(bool value) : m_type(Type::Bool), m_scalar(value) {}
// The int is widened to qint64, so all integers share the LongLong storage that toInteger,
// toString and operator== test for.
QpFormValue::QpFormValue(int value) : m_type(Type::Number), m_scalar(qint64(value)) {}
QpFormValue::QpFormValue(qint64 value) : m_type(Type::Number), m_scalar(value) {}
QpFormValue::QpFormValue(double value) : m_type(Type::Number), m_scalar(value) {}
QpFormValue::QpFormValue(const QString& text) : m_type(Type::String), m_scalar(text) {}
QpFormValue::QpFormValue(const char* utf8) : QpFormValue(QString::fromUtf8(utf8)) {}
QpFormValue::QpFormValue(const char16_t* text) : QpFormValue(QString::fromUtf16(text)) {}
QpFormValue::QpFormValue(const QColor& color) : m_type(Type::Color), m_scalar(color) {}

QpFormValue QpFormValue::dictionary(std::initializer_list<Entry> entries) {
    QpFormValue v;
    v.m_type = Type::Dictionary;
    v.m_container = std::make_shared<Container>();
    for (const Entry& e : entries)
        if (!e.second.isNull()) v.m_container->map.insert(e.first, e.second);
    return v;
}

QpFormValue QpFormValue::list(std::initializer_list<QpFormValue> items) { return list(QList<QpFormValue>(items)); }

QpFormValue QpFormValue::list(const QList<QpFormValue>& items) {
    QpFormValue v;
    v.m_type = Type::List;
    v.m_container = std::make_shared<Container>();
    // The QList is copied, but list and dictionary entries inside it still share their containers
    // with the caller's items.
    v.m_container->list = items;
    return v;
}

QpFormValue QpFormValue::list(const QStringList& texts) {
    QList<QpFormValue> items;
    items.reserve(texts.size());
    for (const QString& t : texts) items.append(QpFormValue(t));
    return list(items);
}

QpFormValue QpFormValue::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    // A variant that already holds a QpFormValue is returned as it is, keeping its shared
    // container.
    if (value.canConvert<QpFormValue>() && value.typeId() == qMetaTypeId<QpFormValue>()) return value.value<QpFormValue>();
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QpFormValue d = dictionary();
        const QVariantMap map = value.toMap();
        // Nested maps recurse into new dictionaries, and null entries vanish through setValue.
        for (auto it = map.cbegin(); it != map.cend(); ++it) d.setValue(it.key(), fromVariant(it.value()));
        return d;
    }
    case QMetaType::QVariantHash: {
        QpFormValue d = dictionary();
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it) d.setValue(it.key(), fromVariant(it.value()));
        return d;
    }
    case QMetaType::QVariantList: {
        QList<QpFormValue> items;
        for (const QVariant& v : value.toList()) items.append(fromVariant(v));
        return list(items);
    }
    case QMetaType::QStringList: return list(value.toStringList());
    case QMetaType::Bool: return QpFormValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    // All these types fit in qint64, so they are stored as exact integers.
    case QMetaType::UChar: return QpFormValue(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const quint64 u = value.toULongLong();
        // Values above qint64's maximum become doubles and keep only about 15–16 significant
        // digits.
        return u <= quint64(std::numeric_limits<qint64>::max()) ? QpFormValue(qint64(u)) : QpFormValue(double(u));
    }
    case QMetaType::Double:
    case QMetaType::Float: return QpFormValue(value.toDouble());
    case QMetaType::QColor: return QpFormValue(value.value<QColor>());
    // Any other type becomes its variant's text.
    default: return QpFormValue(value.toString());
    }
}

QVariant QpFormValue::toVariant() const {
    switch (m_type) {
    case Type::Null: return {};
    case Type::List: {
        QVariantList out;
        for (const QpFormValue& v : m_container->list) out.append(v.toVariant());
        return out;
    }
    case Type::Dictionary: {
        QVariantMap out;
        for (auto it = m_container->map.cbegin(); it != m_container->map.cend(); ++it)
            out.insert(it.key(), it.value().toVariant());
        return out;
    }
    // Scalars give back the stored variant, so numbers come back as either qint64 or double.
    default: return m_scalar;
    }
}

bool QpFormValue::toBool() const {
    switch (m_type) {
    case Type::Bool: return m_scalar.toBool();
    // Any nonzero number is true, so 0.5 is true and 0.0 is false.
    case Type::Number: return toDouble() != 0;
    case Type::String: {
        const QString t = m_scalar.toString().trimmed();
        if (t.isEmpty()) return false;
        const QChar c = t.at(0);
        // Only the first letter is checked: "yes" and "True" are true. "no", "false" and "0" fall
        // through to reading a number and end up false, while "2.5" is true.
        if (c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t')) return true;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok && d != 0;
    }
    default: return false;
    }
}

double QpFormValue::toDouble(bool* ok) const {
    bool good = false;
    double out = 0;
    switch (m_type) {
    case Type::Bool: good = true; out = m_scalar.toBool() ? 1 : 0; break;
    case Type::Number: good = true; out = m_scalar.toDouble(); break;
    // The text is trimmed, so " 3 " reads as 3. A partly numeric text such as "3a" fails and gives
    // 0 with *ok false.
    case Type::String: out = m_scalar.toString().trimmed().toDouble(&good); if (!good) out = 0; break;
    default: break;
    }
    if (ok) *ok = good;
    return out;
}

qint64 QpFormValue::toInteger(bool* ok) const {
    // Stored integers are returned directly, avoiding the trip through double, which would lose
    // exactness above 2^53.
    if (m_type == Type::Number && m_scalar.typeId() == QMetaType::LongLong) {
        if (ok) *ok = true;
        return m_scalar.toLongLong();
    }
    bool good = false;
    const double d = toDouble(&good);
    if (ok) *ok = good && std::isfinite(d);
    if (!good || !std::isfinite(d)) return 0;
    // Doubles at or beyond ±9.2e18 saturate, which keeps the cast below inside qint64's range;
    // 1e19, for example, gives the maximum.
    if (d >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (d <= -9.2e18) return std::numeric_limits<qint64>::min();
    return qint64(d);   // towards zero, as an integer reading of a number does
}

QString QpFormValue::toString() const {
    switch (m_type) {
    case Type::String: return m_scalar.toString();
    case Type::Bool: return m_scalar.toBool() ? u"1"_s : u"0"_s;
    case Type::Number: {
        if (m_scalar.typeId() == QMetaType::LongLong) return QString::number(m_scalar.toLongLong());
        const double d = m_scalar.toDouble();
        // Whole doubles within 2^53 print without a fraction, so 3.0 gives "3". Other doubles use
        // 15 significant digits, so 0.1 gives "0.1".
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < kExactLimit) return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    default: return {};
    }
}

QColor QpFormValue::toColor() const { return m_type == Type::Color ? m_scalar.value<QColor>() : QColor(); }

QStringList QpFormValue::toStringList() const {
    QStringList out;
    if (m_type != Type::List) return out;
    for (const QpFormValue& v : m_container->list) out.append(v.toString());
    return out;
}

bool QpFormValue::sameObject(const QpFormValue& other) const {
    // Scalars and nulls have no container, so they are never the same object, not even as
    // themselves.
    return m_container && m_container == other.m_container;
}

bool QpFormValue::sameNumber(const QpFormValue& other) const {
    // A null matches nothing, not even another null.
    if (isNull() || other.isNull()) return false;
    bool okA = false, okB = false;
    const double x = toDouble(&okA);
    const double y = other.toDouble(&okB);
    // Both sides must read as numbers: "3" matches 3, but "abc" does not match 0 even though both
    // give 0.
    return okA && okB && x == y;
}

bool operator==(const QpFormValue& a, const QpFormValue& b) {
    using Type = QpFormValue::Type;
    // Booleans count as numbers here, so true equals 1 and false equals 0.
    const bool aNum = a.m_type == Type::Number || a.m_type == Type::Bool;
    const bool bNum = b.m_type == Type::Number || b.m_type == Type::Bool;
    if (aNum && bNum) {
        // Two stored integers compare exactly; mixed storage goes through double.
        if (a.m_scalar.typeId() == QMetaType::LongLong && b.m_scalar.typeId() == QMetaType::LongLong)
            return a.m_scalar.toLongLong() == b.m_scalar.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    // Apart from numbers, different kinds never match, so the text "3" does not equal the number
    // 3.
    if (a.m_type != b.m_type) return false;
    switch (a.m_type) {
    case Type::Null: return true;
    case Type::String: return a.m_scalar.toString() == b.m_scalar.toString();
    case Type::Color: return a.toColor() == b.toColor();
    // The same container answers at once; otherwise the entries compare one by one through this
    // operator.
    case Type::List: return a.sameObject(b) || a.m_container->list == b.m_container->list;
    case Type::Dictionary: return a.sameObject(b) || a.m_container->map == b.m_container->map;
    default: return false;
    }
}

QpFormValue QpFormValue::value(const QString& key) const {
    if (m_type != Type::Dictionary) return {};
    // A missing key gives a default QpFormValue, which is null.
    return m_container->map.value(key);
}

bool QpFormValue::contains(const QString& key) const {
    return m_type == Type::Dictionary && m_container->map.contains(key);
}

void QpFormValue::setValue(const QString& key, const QpFormValue& value) {
    if (m_type != Type::Dictionary) return;
    // Removing on null keeps the rule that dictionaries never hold null entries.
    if (value.isNull()) m_container->map.remove(key);
    else m_container->map.insert(key, value);
}

void QpFormValue::remove(const QString& key) {
    if (m_type == Type::Dictionary) m_container->map.remove(key);
}

QStringList QpFormValue::keys() const {
    return m_type == Type::Dictionary ? QStringList(m_container->map.keys()) : QStringList();
}

qsizetype QpFormValue::size() const {
    if (m_type == Type::List) return m_container->list.size();
    if (m_type == Type::Dictionary) return m_container->map.size();
    return 0;
}

QpFormValue QpFormValue::at(qsizetype index) const {
    if (m_type != Type::List || index < 0 || index >= m_container->list.size()) return {};
    return m_container->list.at(index);
}

void QpFormValue::append(const QpFormValue& item) {
    if (m_type == Type::List) m_container->list.append(item);
}

void QpFormValue::insert(qsizetype index, const QpFormValue& item) {
    if (m_type != Type::List) return;
    // The index is clamped: a negative index inserts at the front, and 99 on a 3-entry list
    // appends at index 3.
    m_container->list.insert(qBound<qsizetype>(0, index, m_container->list.size()), item);
}

void QpFormValue::replace(qsizetype index, const QpFormValue& item) {
    if (m_type != Type::List || index < 0 || index >= m_container->list.size()) return;
    m_container->list.replace(index, item);
}

void QpFormValue::removeAt(qsizetype index) {
    if (m_type != Type::List || index < 0 || index >= m_container->list.size()) return;
    m_container->list.removeAt(index);
}

void QpFormValue::setItems(const QList<QpFormValue>& items) {
    if (m_type == Type::List) m_container->list = items;
}

QList<QpFormValue> QpFormValue::items() const {
    return m_type == Type::List ? m_container->list : QList<QpFormValue>();
}

QpFormValue QpFormValue::copy() const {
    // Nulls and scalars have no container and are returned as they are.
    if (!m_container) return *this;
    QpFormValue v;
    v.m_type = m_type;
    // Only one level is new: the copied entries still share their own lists and dictionaries with
    // the original.
    v.m_container = std::make_shared<Container>(*m_container);
    return v;
}

// Lists and dictionaries are rebuilt recursively at every level; scalars, which share nothing, are
// returned as they are.
QpFormValue QpFormValue::deepCopy() const {
    if (m_type == Type::List) {
        QList<QpFormValue> items;
        for (const QpFormValue& item : m_container->list) items.append(item.deepCopy());
        return list(items);
    }
    if (m_type == Type::Dictionary) {
        QpFormValue d = dictionary();
        for (auto it = m_container->map.cbegin(); it != m_container->map.cend(); ++it)
            d.m_container->map.insert(it.key(), it.value().deepCopy());
        return d;
    }
    return *this;
}
