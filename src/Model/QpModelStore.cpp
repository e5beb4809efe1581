/*
 * Declares the store-list entry's class once with Own key paths, binding the discount, the
 * discount list and the nested store record.
 */
#include "QpModelStore.h"

const QpModelClass& QpModelStore::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelStore>(
        "QpModelStore", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelStore::discount>("discount"),
            qpProperty<&QpModelStore::discountList>("discountList"),
            qpProperty<&QpModelStore::store>("store"),
        });
    return cls;
}
