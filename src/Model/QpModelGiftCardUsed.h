// A gift card that was already claimed: the message, the time and the value claimed.
#pragma once

#include "QpModelPkgBase.h"

class QpModelGiftCardUsed : public QpModelDerived<QpModelGiftCardUsed, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText message;
    QpText useTime;
    QpText displayAmount;
    QpText displayUnit;
};
