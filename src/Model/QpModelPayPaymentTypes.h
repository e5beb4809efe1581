// The answer of the payment types, in the order the payment screens show them.
#pragma once

#include "QpModelPayTypeItem.h"
#include "QpModelPkgBase.h"

class QpModelPayPaymentTypes : public QpModelDerived<QpModelPayPaymentTypes, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelPayTypeItem> paymentTypes;
};
