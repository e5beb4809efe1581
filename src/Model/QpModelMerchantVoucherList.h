// The answer of the merchant-voucher list: one page of vouchers.
#pragma once

#include "QpModelMerchantVoucherItem.h"
#include "QpModelPkgBase.h"

class QpModelMerchantVoucherList : public QpModelDerived<QpModelMerchantVoucherList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpModelList<QpModelMerchantVoucherItem> list;
};
