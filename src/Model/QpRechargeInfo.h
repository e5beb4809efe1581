// The details of a recharge order (member card or telephone credit) or a merchant-voucher order.
#pragma once

#include "QpModelPkgBase.h"

class QpRechargeInfo : public QpModelDerived<QpRechargeInfo, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber rechargeType;
    QpNumber rechargeOptionId;
    QpText memberNo;
    QpText memberCardName;
    QpText memberName;
    QpText memberPhoneNo;
    QpText prompt;
};
