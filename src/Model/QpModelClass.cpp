/*
 * Builds a model class description from its declared rows and answers lookups on it. The
 * constructor copies the base's properties, envelope table and validity, lays the own rows over
 * them, builds the key-path table in the chosen mode, checks it, and finally resolves each
 * property's key path and splits it at dots into components. Problems are logged as warnings and
 * clear m_valid instead of stopping construction. Every name and path is a view into the char
 * strings given at declaration, so those strings must outlive the class.
 */
#include "QpModelClass.h"

#include "QpLog.h"

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Wraps a NUL-terminated string without copying; the view is valid only while that string lives.
QLatin1StringView view(const char* text) {
    return QLatin1StringView(text, qsizetype(std::strlen(text)));
}

// Returns the index of the first entry whose property equals the name, or -1 when none does.
qsizetype indexOfEntry(const QList<QpModelKeyPath>& table, QLatin1StringView property) {
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (view(table.at(i).property) == property)
            return i;
    }
    return -1;
}

// Inserts or replaces by property name: a later entry for the same property overwrites the earlier
// one in its place, so table order follows first appearance.
void putEntry(QList<QpModelKeyPath>& table, const QpModelKeyPath& entry) {
    const qsizetype at = indexOfEntry(table, view(entry.property));
    if (at >= 0)
        table[at] = entry;
    else
        table.append(entry);
}

}  // namespace

QpModelClass::QpModelClass(const char* name, const QpModelClass* base, QpModelKeyPaths table,
                           std::initializer_list<QpModelProperty> rows,
                           std::initializer_list<QpModelKeyPath> envelopeTable, Create create, Empty empty,
                           const std::type_info& type)
    : m_name(view(name)), m_base(base), m_create(create), m_empty(empty), m_type(&type) {
    // Starting from the base's state keeps the base's properties in front, carries its envelope
    // table, and lets an invalid base make the derived class invalid too.
    if (m_base) {
        m_properties = m_base->m_properties;
        m_envelopeTable = m_base->m_envelopeTable;
        m_valid = m_base->m_valid;
    }
    // Declared envelope entries override inherited ones for the same property name.
    for (const QpModelKeyPath& entry : envelopeTable)
        putEntry(m_envelopeTable, entry);

    // Own rows: new properties are appended; a row naming a base property gives it another key path.
    for (const QpModelProperty& row : rows) {
        Property property;
        property.row = row;
        property.name = view(row.name);
        auto existing = std::find_if(m_properties.begin(), m_properties.end(),
                                     [&](const Property& p) { return p.name == property.name; });
        if (existing != m_properties.end()) {
            // A row naming an existing property with another kind still replaces it, but the class
            // is marked invalid.
            if (existing->row.kind != row.kind) {
                QpLog::warn(u"Model class %1: property %2 listed again with another kind"_s
                                .arg(this->name(), property.name));
                m_valid = false;
            }
            *existing = property;
        } else {
            m_properties.push_back(property);
        }
        // Only two conversions are allowed, each on one kind: Base64Text on Text and
        // IntegerAsNumber on UnsignedInteger; None fits any kind.
        const bool conversionFits =
            row.conversion == QpModelConversion::None ||
            (row.conversion == QpModelConversion::Base64Text && row.kind == QpModelKind::Text) ||
            (row.conversion == QpModelConversion::IntegerAsNumber && row.kind == QpModelKind::UnsignedInteger);
        if (!conversionFits) {
            QpLog::warn(u"Model class %1: property %2 has a conversion that does not fit its kind"_s
                            .arg(this->name(), property.name));
            m_valid = false;
        }
    }

    // Builds m_table, the property-to-key-path table used for mapping, according to the declared
    // mode.
    switch (table) {
    // Inherited copies the base table unchanged, empty when there is no base; since this mode adds
    // no paths from the rows, any row that gives one is an error.
    case QpModelKeyPaths::Inherited:
        if (m_base)
            m_table = m_base->m_table;
        for (const QpModelProperty& row : rows) {
            if (row.keyPath) {
                QpLog::warn(u"Model class %1 inherits its key paths but gives one for %2"_s
                                .arg(this->name(), view(row.name)));
                m_valid = false;
            }
        }
        break;
    // Extended starts from the envelope table, {head <- "head"} for answers, then falls into Own
    // to add the rows' paths.
    case QpModelKeyPaths::Extended:
        m_table = m_envelopeTable;
        [[fallthrough]];
    // Own adds only rows that give a key path, starting from an empty table; a row repeating a
    // property replaces its earlier entry.
    case QpModelKeyPaths::Own:
        for (const QpModelProperty& row : rows) {
            if (row.keyPath)
                putEntry(m_table, QpModelKeyPath{row.name, row.keyPath});
        }
        break;
    }

    // Every table entry must name a property the class has, own or inherited; an envelope entry
    // for a property the class lacks fails here as well.
    for (const QpModelKeyPath& entry : std::as_const(m_table)) {
        if (!property(view(entry.property))) {
            QpLog::warn(u"Model class %1: key-path table names %2, which is no property"_s
                            .arg(this->name(), view(entry.property)));
            m_valid = false;
        }
    }

    // Each property takes its table path if listed, otherwise its own name; for example
    // "body.orderInfo.order" splits into body, orderInfo and order, and a name without dots gives
    // one component.
    for (Property& property : m_properties) {
        const qsizetype at = indexOfEntry(m_table, property.name);
        property.inTable = at >= 0;
        property.keyPath = property.inTable ? view(m_table.at(at).keyPath) : property.name;
        // Clearing is needed because properties copied from the base already carry the base's
        // components.
        property.components.clear();
        const QLatin1StringView path = property.keyPath;
        qsizetype start = 0;
        // Letting i reach the size treats the end as a last separator, so the final segment is
        // appended; an empty path or a doubled dot gives empty components.
        for (qsizetype i = 0; i <= path.size(); ++i) {
            if (i == path.size() || path.at(i) == QLatin1Char('.')) {
                property.components.append(path.sliced(start, i - start));
                start = i + 1;
            }
        }
    }
}

// Walks the base chain starting from this class, so every class inherits itself.
bool QpModelClass::inherits(const QpModelClass& other) const {
    for (const QpModelClass* cls = this; cls; cls = cls->m_base) {
        if (cls == &other)
            return true;
    }
    return false;
}

// Linear search by name; the pointer refers into m_properties and stays valid as long as the
// class.
const QpModelClass::Property* QpModelClass::property(QLatin1StringView name) const {
    for (const Property& property : m_properties) {
        if (property.name == name)
            return &property;
    }
    return nullptr;
}

// The same search for UTF-16 names, compared against the Latin-1 property names.
const QpModelClass::Property* QpModelClass::property(QStringView name) const {
    for (const Property& property : m_properties) {
        if (property.name == name)
            return &property;
    }
    return nullptr;
}

// Copies the table into a hash keyed by property name, so table order is lost.
QHash<QString, QString> QpModelClass::keyPathTable() const {
    QHash<QString, QString> table;
    for (const QpModelKeyPath& entry : m_table)
        table.insert(QString::fromLatin1(entry.property), QString::fromLatin1(entry.keyPath));
    return table;
}

QHash<QString, QString> QpModelClass::envelopeKeyPathTable() const {
    QHash<QString, QString> table;
    for (const QpModelKeyPath& entry : m_envelopeTable)
        table.insert(QString::fromLatin1(entry.property), QString::fromLatin1(entry.keyPath));
    return table;
}

// Starts from the envelope table, not from m_table, so the class's own rows are left out; an entry
// in entries overrides one with the same key.
QHash<QString, QString> QpModelClass::extendKeyPathTable(const QHash<QString, QString>& entries) const {
    QHash<QString, QString> table = envelopeKeyPathTable();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        table.insert(it.key(), it.value());
    return table;
}
