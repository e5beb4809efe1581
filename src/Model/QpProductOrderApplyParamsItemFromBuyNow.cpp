/*
 * Builds the lines of the order application. The table maps seven keys. line fills a fresh item
 * from a product, passing the unit price through singlePrecision, and cartId tells a cart purchase
 * apart from an immediate one.
 */
#include "QpProductOrderApplyParamsItemFromBuyNow.h"

const QpModelClass& QpProductOrderApplyParamsItemFromBuyNow::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpProductOrderApplyParamsItemFromBuyNow>(
        "QpProductOrderApplyParamsItemFromBuyNow", QpModelKeyPaths::Own,
        {
            qpProperty<&QpProductOrderApplyParamsItemFromBuyNow::productId>("productId"),
            qpProperty<&QpProductOrderApplyParamsItemFromBuyNow::discountPrice>("discountPrice"),
            qpProperty<&QpProductOrderApplyParamsItemFromBuyNow::amount>("amount"),
            qpProperty<&QpProductOrderApplyParamsItemFromBuyNow::integralGivingRule>("integralGivingRule"),
            qpProperty<&QpProductOrderApplyParamsItemFromBuyNow::bargain>("bargain"),
            qpProperty<&QpProductOrderApplyParamsItemFromBuyNow::cartId>("cartId"),
            qpProperty<&QpProductOrderApplyParamsItemFromBuyNow::integralGivingRuleDetail>("integralGivingRuleDetail"),
        });
    return cls;
}

// Narrowing to float and widening back keeps the float's value exactly, so the JSON number carries
// float rounding rather than the decimal that was given. A price that is an exact binary fraction,
// such as 0.5, passes through unchanged.
QpNumber QpProductOrderApplyParamsItemFromBuyNow::singlePrecision(const QpValue& price) {
    return QpNumber(double(float(price.toDouble())));
}

QpProductOrderApplyParamsItemFromBuyNow QpProductOrderApplyParamsItemFromBuyNow::line(const QpModelProduct& product,
                                                                                     const QpValue& unitPrice,
                                                                                     quint64 amount,
                                                                                     const QpValue& cartId) {
    QpProductOrderApplyParamsItemFromBuyNow item;
    item.productId = product.productId;
    // Only discountPrice is narrowed; bargain and cartId are boxed as they come.
    item.discountPrice = singlePrecision(unitPrice);
    item.amount = QpNumber(amount);
    item.integralGivingRuleDetail = product.givingRuleDetail;
    item.integralGivingRule = product.givingRule;
    // hardMoney is boxed as it is, so a product without one leaves bargain null. postageLine in
    // the order-info line sends 0 in that case.
    item.bargain = QpNumber(product.hardMoney);
    item.cartId = QpNumber(cartId);
    return item;
}
