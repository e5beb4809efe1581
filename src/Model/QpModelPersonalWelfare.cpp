/*
 * Maps the three point counts from the nested object "body.integral" (for example, igatUsable from
 * "body.integral.igatUsable"), beside the head that the Extended kind adds.
 */
#include "QpModelPersonalWelfare.h"

const QpModelClass& QpModelPersonalWelfare::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelPersonalWelfare>(
        "QpModelPersonalWelfare", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelPersonalWelfare::igatBalance>("igatBalance", "body.integral.igatBalance"),
            qpProperty<&QpModelPersonalWelfare::igatFreeze>("igatFreeze", "body.integral.igatFreeze"),
            qpProperty<&QpModelPersonalWelfare::igatUsable>("igatUsable", "body.integral.igatUsable"),
        });
    return cls;
}
