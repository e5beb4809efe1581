// One company card of the list: its balance part and the card itself.
#pragma once

#include "QpModelCompanyVoucher.h"
#include "QpModelPkgBase.h"
#include "QpModelWalletItem.h"

class QpModelCompanyVoucherItem : public QpModelDerived<QpModelCompanyVoucherItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelWalletItem> walletItem;
    QpModelRef<QpModelCompanyVoucher> companyVoucher;
};
