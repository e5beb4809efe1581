/*
 * Declares the cart entry with its own table of seven properties, each read from the key of its
 * name. The amount read here is the piece count that the cart's counts add up and its line totals
 * multiply by the price.
 */
#include "QpModelCartInfo.h"

const QpModelClass& QpModelCartInfo::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCartInfo>(
        "QpModelCartInfo", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelCartInfo::amount>("amount"),
            qpProperty<&QpModelCartInfo::cartId>("cartId"),
            qpProperty<&QpModelCartInfo::userId>("userId"),
            qpProperty<&QpModelCartInfo::productId>("productId"),
            qpProperty<&QpModelCartInfo::discountPrice>("discountPrice"),
            qpProperty<&QpModelCartInfo::integralGivingRule>("integralGivingRule"),
            qpProperty<&QpModelCartInfo::integralGivingRuleDetail>("integralGivingRuleDetail"),
        });
    return cls;
}
