// Models as database rows and back, driven by the class's key-path table alone: every table entry is a
// column named by its key path. No class has column code of its own.
//
// Writing: every value is bound (by parameter name ":<column>"); an absent text or number is bound as
// NULL, a boolean as 0 or 1. Reading: a text property reads the column's text, a number property its
// 64-bit integer (a real number stays one), any other property the column's integer; a NULL column
// leaves a text or number absent and reads as 0 for the plain kinds.
#pragma once

#include "QpModelClass.h"
#include "QpModelRef.h"

#include <QList>
#include <QStringList>
#include <string>

namespace SQLite {
class Statement;
}

class QpDatabaseRows {
public:
    // The columns of the class's key-path table, in table order; empty when the class has no table or
    // one of its key paths is not a plain column name (letters, digits, '_').
    static QStringList columns(const QpModelClass& cls);

    // The property that a column is read into and written from; nullptr when none.
    static const QpModelClass::Property* propertyOfColumn(const QpModelClass& cls, const QString& column);

    // Binds the model's value of `column` to the parameter ":<column>" of the statement.
    static void bind(SQLite::Statement& statement, const QpModelObject& model, const QString& column);

    // The model of the statement's current row; nothing when the values do not fit the class.
    static QpModelRef<QpModelObject> read(const QpModelClass& cls, const SQLite::Statement& row);

    // Every remaining row of the statement as a model of T, in row order (rows that do not fit are
    // left out).
    template <class T>
    static QList<QpModelRef<T>> readAll(SQLite::Statement& statement) {
        QList<QpModelRef<T>> models;
        for (QpModelRef<QpModelObject>& model : readAll(T::staticModelClass(), statement))
            models.append(model.template as<T>());
        return models;
    }
    static QList<QpModelRef<QpModelObject>> readAll(const QpModelClass& cls, SQLite::Statement& statement);

    // The text as SQLite takes it.
    static std::string utf8(const QString& text) { return text.toStdString(); }
};
