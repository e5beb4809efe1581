/*
 * Registers the products list under "products". Its lines are
 * QpProductOrderApplyParamsItemRequestOrderInfo items, each serialized through that class's table.
 */
#include "QpProductOrderCreateParams.h"

const QpModelClass& QpProductOrderCreateParams::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpProductOrderCreateParams>(
        "QpProductOrderCreateParams", QpModelKeyPaths::Own,
        {
            qpProperty<&QpProductOrderCreateParams::products>("products"),
        });
    return cls;
}
