// The points of an order. mdescription is read from the key "description".
#pragma once

#include "QpModelPkgBase.h"

class QpOrderIntegralModel : public QpModelDerived<QpOrderIntegralModel, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber money;
    QpNumber integral;
    QpText handleTime;
    QpText mdescription;
    QpNumber orderId;
};
