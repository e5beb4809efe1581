// An order line with the same twelve keys as QpProductOrderApplyParamsItemRequestOrderInfo; kept for the
// server's interface, no request sends it.
#pragma once

#include "QpModelClass.h"

class QpProductOrderApplyParamsItem : public QpModelDerived<QpProductOrderApplyParamsItem, QpModelObject> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber productId;
    QpNumber discountPrice;
    QpNumber amount;
    QpNumber integralGivingRule;
    QpNumber bargain;
    QpNumber cartId;
    QpText integralGivingRuleDetail;
    QpNumber productType;
    QpText introduction;
    QpText httpImageUrl;
    QpText productName;
    QpNumber price;
};
