// An order of merchant vouchers with its payment type; kept for the server's interface, no answer uses it.
#pragma once

#include "QpModelPayTypeItem.h"
#include "QpModelPkgBase.h"

class QpModelRechargeForMerchantVoucher : public QpModelDerived<QpModelRechargeForMerchantVoucher, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText orderId;
    QpModelRef<QpModelPayTypeItem> payTypeItem;
};
