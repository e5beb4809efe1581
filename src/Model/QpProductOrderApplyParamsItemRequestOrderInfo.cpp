/*
 * Builds the twelve-key lines sent to the postage calculation and to the order creation. Both
 * builders start from copied, which fills ten keys from the proposed order line. They then differ
 * only in bargain, cartId and the rule text. postageLine forces a numeric deposit and leaves
 * cartId unset. creationLine keeps the line's own bargain and cartId, and it replaces a blank rule
 * text with "".
 */
#include "QpProductOrderApplyParamsItemRequestOrderInfo.h"

using namespace Qt::StringLiterals;

const QpModelClass& QpProductOrderApplyParamsItemRequestOrderInfo::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpProductOrderApplyParamsItemRequestOrderInfo>(
        "QpProductOrderApplyParamsItemRequestOrderInfo", QpModelKeyPaths::Own,
        {
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::productId>("productId"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::discountPrice>("discountPrice"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::amount>("amount"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::integralGivingRule>("integralGivingRule"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::bargain>("bargain"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::cartId>("cartId"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::integralGivingRuleDetail>(
                "integralGivingRuleDetail"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::productType>("productType"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::introduction>("introduction"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::httpImageUrl>("httpImageUrl"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::productName>("productName"),
            qpProperty<&QpProductOrderApplyParamsItemRequestOrderInfo::price>("price"),
        });
    return cls;
}

namespace {

// Leaves bargain and cartId unset so that each builder decides them. discountPrice and price are
// rewrapped as QpNumber but, unlike in FromBuyNow::line, are not narrowed to single precision.
QpProductOrderApplyParamsItemRequestOrderInfo copied(const QpModelProduct& orderLine) {
    QpProductOrderApplyParamsItemRequestOrderInfo item;
    item.productId = orderLine.productId;
    item.productName = orderLine.productName;
    item.productType = orderLine.productType;
    item.discountPrice = QpNumber(orderLine.discountPrice);
    item.amount = orderLine.amount;
    item.integralGivingRuleDetail = orderLine.integralGivingRuleDetail;
    item.integralGivingRule = orderLine.integralGivingRule;
    item.introduction = orderLine.introduction;
    item.httpImageUrl = orderLine.httpImageUrl;
    item.price = QpNumber(orderLine.price);
    return item;
}

}  // namespace

QpProductOrderApplyParamsItemRequestOrderInfo QpProductOrderApplyParamsItemRequestOrderInfo::postageLine(
    const QpModelProduct& orderLine) {
    QpProductOrderApplyParamsItemRequestOrderInfo item = copied(orderLine);
    // has() separates a missing deposit from one that is present. A line without hardMoney goes
    // out with bargain 0 instead of null.
    item.bargain = orderLine.hardMoney.has() ? QpNumber(orderLine.hardMoney) : QpNumber(0);
    return item;
}

QpProductOrderApplyParamsItemRequestOrderInfo QpProductOrderApplyParamsItemRequestOrderInfo::creationLine(
    const QpModelProduct& orderLine) {
    QpProductOrderApplyParamsItemRequestOrderInfo item = copied(orderLine);
    // Takes the line's bargain key, not hardMoney as postageLine does. An unset bargain or cartId
    // stays unset and is written as null.
    item.bargain = orderLine.bargain;
    item.cartId = orderLine.cartId;
    // A missing rule reads as empty text and a blank one trims to empty, so both are replaced by
    // "". A non-blank text such as " x " is sent untrimmed, spaces included.
    if (orderLine.integralGivingRuleDetail.toString().trimmed().isEmpty())
        item.integralGivingRuleDetail = QpText(u""_s);
    return item;
}
