// Model classes by name, so that a class named in a table (the answer model of a path) can be made
// and mapped. The catalog in QpModelRegistry.cpp lists every class; it also keeps each class linked in.
#pragma once

#include <QList>
#include <QStringView>

class QpModelClass;

class QpModelRegistry {
public:
    // The class of that exact name (case-sensitive); nullptr when there is none.
    static const QpModelClass* classNamed(QStringView name);
    // Every class of the catalog, in catalog order.
    static const QList<const QpModelClass*>& allClasses();
};
