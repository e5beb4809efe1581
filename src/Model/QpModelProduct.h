// A product: the offer on the product pages (sale price, stock in amount, buy-count bounds, points-giving
// rule) or, in order answers, an order line (amount as the quantity, discountPrice, bargain, orderId,
// cartId, httpImageUrl, integralGivingRule). productType: 1 standard, 2 and 3 bought on the merchant's own
// site, 4 applied for. canPost and canPickUp allow express delivery and pick-up when above 0.
#pragma once

#include "QpModelPkgBase.h"

class QpModelProduct : public QpModelDerived<QpModelProduct, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText productName;
    QpNumber productId;
    QpText tags;
    QpText introduction;
    QpNumber merchantId;
    QpText merchantName;
    QpText imageUrl;
    QpNumber listStyle;
    QpText startTime;
    QpText endTime;
    QpAmount price;
    QpNumber productType;
    QpAmount salePrice;
    QpNumber saleCount;
    QpText productDescription;
    QpText exUrl;
    QpNumber realPrice;
    QpText saleCountContent;
    QpNumber amount;
    QpText amountContent;
    QpText hardMoneyDescription;
    QpAmount hardMoney;
    QpNumber integral;
    QpText integralGivingDescription;
    QpNumber minCount;
    QpNumber canPost;
    QpNumber canPickUp;
    QpNumber postMoney;
    QpText postContent;
    QpNumber isIntegralGiving;
    QpNumber isFav;
    QpAmount discountPrice;
    QpNumber givingRule;
    QpText givingRuleDetail;
    QpNumber bargain;
    QpNumber orderProductId;
    QpNumber discountMoney;
    QpNumber orderId;
    QpNumber cartId;
    QpNumber maxCount;
    QpNumber display;
    QpText shareLink;
    QpNumber memberPrice;
    QpText httpImageUrl;
    bool cashOnDelivery = false;
    bool isBalancePayment = false;
    bool isThirdPayment = false;
    QpText detailUrl;
    bool disabled = false;
    QpText integralGivingRuleDetail;
    QpNumber integralGivingRule;
};
