/*
 * Registers the single products list under the key "products". Each of its lines is serialized
 * through QpProductOrderApplyParamsItemFromBuyNow's own table.
 */
#include "QpProductOrderApplyParams.h"

const QpModelClass& QpProductOrderApplyParams::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpProductOrderApplyParams>(
        "QpProductOrderApplyParams", QpModelKeyPaths::Own,
        {
            qpProperty<&QpProductOrderApplyParams::products>("products"),
        });
    return cls;
}
