// A discount applied to an order. descr is read from the key "description".
#pragma once

#include "QpModelPkgBase.h"

class QpModelOrderDiscount : public QpModelDerived<QpModelOrderDiscount, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber discountType;
    QpText cardNo;
    QpNumber memberCardId;
    QpText memberCardName;
    QpNumber memberId;
    QpNumber discount;
    QpText descr;
};
