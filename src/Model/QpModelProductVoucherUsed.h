// A product voucher already exchanged: the order that exchanged it, its picture and a message.
#pragma once

#include "QpModelPkgBase.h"

class QpModelProductVoucherUsed : public QpModelDerived<QpModelProductVoucherUsed, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText orderId;
    QpText productImageUrl;
    QpText appDownloadUrl;
    QpText message;
    QpText displayAmount;
    QpText displayUnit;
};
