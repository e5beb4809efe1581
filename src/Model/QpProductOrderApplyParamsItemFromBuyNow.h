// A line of the order application, bought from the cart or at once from the product page. Written as
// JSON with every key, an unset one as null.
#pragma once

#include "QpModelClass.h"
#include "QpModelProduct.h"

class QpProductOrderApplyParamsItemFromBuyNow
    : public QpModelDerived<QpProductOrderApplyParamsItemFromBuyNow, QpModelObject> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber productId;
    QpNumber discountPrice;
    QpNumber amount;
    QpNumber integralGivingRule;
    QpNumber bargain;
    QpNumber cartId;
    QpText integralGivingRuleDetail;

    // A unit price as the order application carries it: read at single precision and boxed as a double,
    // so 9.9 goes out as 9.8999996185302734375. A missing price reads as 0.
    static QpNumber singlePrecision(const QpValue& price);
    // The line of a product: its id, the unit price at single precision, the quantity, the product's
    // points-giving rule and text, its deposit (hardMoney, null when it has none) and the cart line it
    // comes from (null when bought from the product page).
    static QpProductOrderApplyParamsItemFromBuyNow line(const QpModelProduct& product, const QpValue& unitPrice,
                                                        quint64 amount, const QpValue& cartId = QpValue());
};
