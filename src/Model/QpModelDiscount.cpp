/*
 * Maps a member discount by key names equal to the property names; discountType is an unsigned
 * integer, 0 until set, and memberPrice is a QpAmount kept as received.
 */
#include "QpModelDiscount.h"

const QpModelClass& QpModelDiscount::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelDiscount>(
        "QpModelDiscount", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelDiscount::content>("content"),
            qpProperty<&QpModelDiscount::discountType>("discountType"),
            qpProperty<&QpModelDiscount::memberPrice>("memberPrice"),
            qpProperty<&QpModelDiscount::discount>("discount"),
            qpProperty<&QpModelDiscount::name>("name"),
        });
    return cls;
}
