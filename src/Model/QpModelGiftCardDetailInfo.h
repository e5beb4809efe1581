// A gift card that can be claimed: its name, terms and value as texts formatted by the server.
#pragma once

#include "QpModelPkgBase.h"

class QpModelGiftCardDetailInfo : public QpModelDerived<QpModelGiftCardDetailInfo, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber paymentType;
    QpText cardName;
    QpText paymentName;
    QpNumber amount;
    QpText userDescription;
    QpText displayAmount;
    QpText displayUnit;
};
