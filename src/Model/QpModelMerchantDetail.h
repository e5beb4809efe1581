// The answer of the merchant detail: the merchant with its discount, the user's voucher of it and the
// page's flags.
#pragma once

#include "QpMerchantModle.h"
#include "QpModelDiscount.h"
#include "QpModelMerchantVoucherItem.h"
#include "QpModelPkgBase.h"

class QpModelMerchantDetail : public QpModelDerived<QpModelMerchantDetail, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpMerchantModle> merchant;
    bool display = false;
    QpText shareLink;
    bool favorited = false;
    QpModelRef<QpModelDiscount> discount;
    QpModelRef<QpModelMerchantVoucherItem> merchantVoucher;
    bool isVoucherRecharge = false;
};
