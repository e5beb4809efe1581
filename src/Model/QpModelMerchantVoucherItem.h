// A merchant voucher of the user: its balance part, issuing merchant and description. merchantId is
// kept as it comes (usually a text) and is sent back the same way.
#pragma once

#include "QpModelPkgBase.h"
#include "QpModelWalletItem.h"

class QpModelMerchantVoucherItem : public QpModelDerived<QpModelMerchantVoucherItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelWalletItem> walletItem;
    QpText merchantName;
    QpText prompt;
    QpText merchantId;
};
