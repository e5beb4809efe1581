/*
 * Turns models into SQLite statement parameters and result rows back into models, using only the
 * class's key-path entries: each entry's key path names a column and its property names the model
 * value. `columns` vets the key paths so that callers can place them in SQL text, and `bind`
 * writes one column's value as the parameter ":<column>". For reading, `columnReads` matches the
 * entries to result columns once per statement, and `readRow` collects each row's values and
 * passes them to `QpModelMapper::fromValues`.
 */
#include "QpDatabaseRows.h"

#include "QpModelMapper.h"

#include <QHash>
#include <QJsonDocument>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace {

// Accepts only a letter or '_' followed by letters, digits or '_'. For example, "ctime2" passes,
// "2ctime" fails at index 0, "is-read" fails at '-', and an empty name fails.
bool isPlainColumnName(QLatin1StringView name) {
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name.at(i).toLatin1();
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// A NULL column gives an invalid QVariant for Text, Number and Money, so the property stays
// absent. Boolean reads NULL as false, and the floating and integer kinds read it as 0. Structured
// kinds always give an invalid QVariant.
QVariant columnValue(QpModelKind kind, const SQLite::Column& column) {
    const bool null = column.isNull();
    switch (kind) {
    case QpModelKind::Text:
        // Read with its byte length, so that a NUL inside the text does not end it.
        return null ? QVariant() : QVariant(QString::fromStdString(column.getString()));
    case QpModelKind::Number:
    case QpModelKind::Money:
        if (null)
            return QVariant();
        // A REAL stays a double and anything else becomes a 64-bit integer: 1.5 reads as 1.5, and
        // 3 reads as qint64 3.
        return column.isFloat() ? QVariant(column.getDouble()) : QVariant(qint64(column.getInt64()));
    case QpModelKind::Boolean:
        return QVariant(!null && column.getInt64() != 0);
    case QpModelKind::Double:
    case QpModelKind::Float:
        return QVariant(null ? 0.0 : column.getDouble());
    case QpModelKind::Integer:
    case QpModelKind::Int:
    case QpModelKind::UnsignedInteger:
        return QVariant(null ? qint64(0) : qint64(column.getInt64()));
    case QpModelKind::Dictionary:
    case QpModelKind::List:
    case QpModelKind::Model:
    case QpModelKind::ModelList:
        break;
    }
    return QVariant();   // no column kind: left absent
}

}  // namespace

// A single unusable key path empties the whole list, so SQL is never built from only part of the
// columns.
QStringList QpDatabaseRows::columns(const QpModelClass& cls) {
    QStringList names;
    for (const QpModelKeyPath& entry : cls.keyPathEntries()) {
        const QLatin1StringView column(entry.keyPath);
        if (!isPlainColumnName(column))
            return {};
        names.append(QString(column));
    }
    return names;
}

// A linear scan over the entries; the first entry whose key path equals the column wins.
const QpModelClass::Property* QpDatabaseRows::propertyOfColumn(const QpModelClass& cls, const QString& column) {
    for (const QpModelKeyPath& entry : cls.keyPathEntries())
        if (QLatin1StringView(entry.keyPath) == column)
            return cls.property(QLatin1StringView(entry.property));
    return nullptr;
}

void QpDatabaseRows::bind(SQLite::Statement& statement, const QpModelObject& model, const QString& column) {
    const std::string parameter = ':' + utf8(column);
    const QpModelClass::Property* property = propertyOfColumn(model.modelClass(), column);
    const QVariant value = property ? QpModelMapper::value(model, property->propertyName()) : QVariant();
    // A column with no property gives an invalid QVariant, so it binds as NULL. A map or list
    // value is stored as compact JSON text.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        statement.bind(parameter);   // NULL
        break;
    case QMetaType::QString:
        statement.bind(parameter, utf8(value.toString()));
        break;
    case QMetaType::Bool:
        statement.bind(parameter, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        statement.bind(parameter, value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        statement.bind(parameter, static_cast<int64_t>(value.toLongLong()));
        break;
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        statement.bind(parameter,
                       QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact).toStdString());
        break;
    default:
        statement.bind(parameter);   // nested models have no column value
        break;
    }
}

namespace {

// For each entry of the class's table that the statement has a column for: the property and the
// column's index. Found once per statement, not once per row.
struct ColumnRead {
    const QpModelClass::Property* property;
    int index;
};

QList<ColumnRead> columnReads(const QpModelClass& cls, const SQLite::Statement& statement) {
    // When two result columns share a name, insert overwrites the earlier one, so the last index
    // is kept.
    QHash<QString, int> indexOfColumn;
    for (int i = 0; i < statement.getColumnCount(); ++i)
        indexOfColumn.insert(QString::fromUtf8(statement.getColumnName(i)), i);
    QList<ColumnRead> reads;
    for (const QpModelKeyPath& entry : cls.keyPathEntries()) {
        const QpModelClass::Property* property = cls.property(QLatin1StringView(entry.property));
        const auto index = indexOfColumn.constFind(QString(QLatin1StringView(entry.keyPath)));
        // An entry with no property, or with no column in this result, is skipped. A SELECT of
        // fewer columns therefore leaves those properties unread.
        if (property && index != indexOfColumn.cend())
            reads.append({property, *index});
    }
    return reads;
}

QpModelRef<QpModelObject> readRow(const QpModelClass& cls, const QList<ColumnRead>& reads,
                                  const SQLite::Statement& row) {
    QVariantHash values;
    values.reserve(reads.size());
    for (const ColumnRead& read : reads) {
        const QVariant value = columnValue(read.property->kind(), row.getColumn(read.index));
        // Invalid values are not inserted, so the mapper sees the property as absent rather than
        // as null.
        if (value.isValid())
            values.insert(read.property->propertyName(), value);
    }
    return QpModelMapper::fromValues(cls, values);
}

}  // namespace

QpModelRef<QpModelObject> QpDatabaseRows::read(const QpModelClass& cls, const SQLite::Statement& row) {
    // The column lookup is redone on every call; readAll does it once for all rows.
    return readRow(cls, columnReads(cls, row), row);
}

QList<QpModelRef<QpModelObject>> QpDatabaseRows::readAll(const QpModelClass& cls, SQLite::Statement& statement) {
    const QList<ColumnRead> reads = columnReads(cls, statement);
    QList<QpModelRef<QpModelObject>> models;
    // Steps from the statement's current position through every remaining row, so parameters must
    // be bound first. A row the mapper rejects yields a null model and is dropped.
    while (statement.executeStep()) {
        QpModelRef<QpModelObject> model = readRow(cls, reads, statement);
        if (model)
            models.append(std::move(model));
    }
    return models;
}
