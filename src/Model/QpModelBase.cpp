/*
 * Declares the root model class with the Inherited mode and an empty property table.
 */
#include "QpModelBase.h"

const QpModelClass& QpModelBase::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelBase>("QpModelBase", QpModelKeyPaths::Inherited, {});
    return cls;
}
