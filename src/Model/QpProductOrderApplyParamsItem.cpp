/*
 * Registers twelve order-line keys, each under its own name. Seven of them are the keys that
 * QpProductOrderApplyParamsItemFromBuyNow carries; the other five are productType, introduction,
 * httpImageUrl, productName and price.
 */
#include "QpProductOrderApplyParamsItem.h"

const QpModelClass& QpProductOrderApplyParamsItem::staticModelClass() {
    // The entries match QpProductOrderApplyParamsItemRequestOrderInfo's table key for key and in
    // the same order. Ids, prices and counts are QpNumber, and the descriptive values are QpText.
    static const QpModelClass cls = QpModelClass::declare<QpProductOrderApplyParamsItem>(
        "QpProductOrderApplyParamsItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpProductOrderApplyParamsItem::productId>("productId"),
            qpProperty<&QpProductOrderApplyParamsItem::discountPrice>("discountPrice"),
            qpProperty<&QpProductOrderApplyParamsItem::amount>("amount"),
            qpProperty<&QpProductOrderApplyParamsItem::integralGivingRule>("integralGivingRule"),
            qpProperty<&QpProductOrderApplyParamsItem::bargain>("bargain"),
            qpProperty<&QpProductOrderApplyParamsItem::cartId>("cartId"),
            qpProperty<&QpProductOrderApplyParamsItem::integralGivingRuleDetail>("integralGivingRuleDetail"),
            qpProperty<&QpProductOrderApplyParamsItem::productType>("productType"),
            qpProperty<&QpProductOrderApplyParamsItem::introduction>("introduction"),
            qpProperty<&QpProductOrderApplyParamsItem::httpImageUrl>("httpImageUrl"),
            qpProperty<&QpProductOrderApplyParamsItem::productName>("productName"),
            qpProperty<&QpProductOrderApplyParamsItem::price>("price"),
        });
    return cls;
}
