// A line of the postage calculation and of the order creation, copied from an order line of the proposed
// order. Written as JSON with every key, an unset one as null.
#pragma once

#include "QpModelClass.h"
#include "QpModelProduct.h"

class QpProductOrderApplyParamsItemRequestOrderInfo
    : public QpModelDerived<QpProductOrderApplyParamsItemRequestOrderInfo, QpModelObject> {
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

    // The line of the postage calculation: the order line's values as they are, the deposit being its
    // hardMoney or 0 when it has none, and no cart line.
    static QpProductOrderApplyParamsItemRequestOrderInfo postageLine(const QpModelProduct& orderLine);
    // The line of the order creation: the order line's values as they are (deposit and cart line
    // included), except a points-giving rule text that is missing or blank, which goes out as "".
    static QpProductOrderApplyParamsItemRequestOrderInfo creationLine(const QpModelProduct& orderLine);
};
