// The gift card of a scanned code with the password the code carries.
#pragma once

#include "QpModelPkgBase.h"

class QpModelGiftCard : public QpModelDerived<QpModelGiftCard, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText giftCardId;
    QpText password;
};
