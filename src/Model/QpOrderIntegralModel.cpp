/*
 * Registers the five points-of-an-order properties with QpModelClass. The table is built once in a
 * function-local static on the first staticModelClass call, and every later call returns the same
 * reference.
 */
#include "QpOrderIntegralModel.h"

const QpModelClass& QpOrderIntegralModel::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpOrderIntegralModel>(
        "QpOrderIntegralModel", QpModelKeyPaths::Own,
        {
            qpProperty<&QpOrderIntegralModel::money>("money"),
            qpProperty<&QpOrderIntegralModel::integral>("integral"),
            qpProperty<&QpOrderIntegralModel::handleTime>("handleTime"),
            qpProperty<&QpOrderIntegralModel::mdescription>("mdescription", "description"),
            qpProperty<&QpOrderIntegralModel::orderId>("orderId"),
        });
    return cls;
}
