// The answer of the gift-card query: an error, or the card already claimed (used), or the card itself.
#pragma once

#include "QpModelGiftCardDetailInfo.h"
#include "QpModelGiftCardUsed.h"
#include "QpModelPkgBase.h"
#include "QpModelProductVoucherError.h"

class QpModelGiftCardInfo : public QpModelDerived<QpModelGiftCardInfo, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelProductVoucherError> error;
    QpModelRef<QpModelGiftCardDetailInfo> giftCard;
    QpModelRef<QpModelGiftCardUsed> used;
    QpText displayUnit;
    QpText displayAmount;
};
