// The answer of claiming a gift card: the message and the value claimed.
#pragma once

#include "QpModelPkgBase.h"

class QpModelUseGiftCard : public QpModelDerived<QpModelUseGiftCard, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber paymentType;
    QpText message;
    QpText displayAmount;
    QpText displayUnit;
};
