/*
 * Maps an answer whose whole "body" object is kept as a raw dictionary, on top of the envelope
 * table.
 */
#include "QpModelCommonPkg.h"

const QpModelClass& QpModelCommonPkg::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCommonPkg>(
        "QpModelCommonPkg", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCommonPkg::body>("body", "body"),
        });
    return cls;
}
