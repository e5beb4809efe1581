/*
 * Builds QpAlipayParameter's model class once, reading parameter from the nested key path
 * body.parameter.
 */
#include "QpAlipayParameter.h"

const QpModelClass& QpAlipayParameter::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpAlipayParameter>(
        "QpAlipayParameter", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpAlipayParameter::parameter>("parameter", "body.parameter"),
        });
    return cls;
}
