// The discount offered with a payment code. mdescription is read from the key "description".
#pragma once

#include "QpModelPkgBase.h"

class QpModelQRDiscount : public QpModelDerived<QpModelQRDiscount, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber discountType;
    QpNumber discountId;
    QpText name;
    QpText mdescription;
    QpNumber discount;
};
