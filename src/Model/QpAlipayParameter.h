// The answer of the payment parameters: the signed order string for the payment provider.
#pragma once

#include "QpModelPkgBase.h"

class QpAlipayParameter : public QpModelDerived<QpAlipayParameter, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText parameter;
};
