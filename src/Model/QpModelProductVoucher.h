// The code and password of a scanned product voucher.
#pragma once

#include "QpModelPkgBase.h"

class QpModelProductVoucher : public QpModelDerived<QpModelProductVoucher, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText productVoucherId;
    QpText password;
};
