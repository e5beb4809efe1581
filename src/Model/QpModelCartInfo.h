// The cart entry inside a cart line: how many pieces of which product, under which cart id.
#pragma once

#include "QpModelBase.h"

class QpModelCartInfo : public QpModelDerived<QpModelCartInfo, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    quint64 amount = 0;
    QpNumber cartId;
    QpNumber userId;
    QpNumber productId;
    double discountPrice = 0;   // recorded with the entry; the cart's sums do not use it
    quint64 integralGivingRule = 0;
    QpText integralGivingRuleDetail;
};
