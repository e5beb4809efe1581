// A gift-card error, shaped like QpModelProductVoucherError; the gift-card answer uses that class instead.
#pragma once

#include "QpModelPkgBase.h"

class QpModelGiftCardError : public QpModelDerived<QpModelGiftCardError, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber type;
    QpText msg;
    QpText email;
    QpText name;
};
