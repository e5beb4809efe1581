// One recharge option: its face value (price) and the amount paid (salePrice), in yuan. voucherItem and
// uuid are not in the table: the voucher-recharge screen keeps the voucher being recharged and the
// purchase attempt's identifier (sent as the head's uniqueId) in them. A voucherItem that an option
// carries under its own name is read as a voucher item, never kept as a loose dictionary.
#pragma once

#include "QpModelBase.h"
#include "QpModelMerchantVoucherItem.h"

class QpModelRechargeOption : public QpModelDerived<QpModelRechargeOption, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber rechargeOptionId;
    QpText name;
    QpAmount price;
    QpAmount salePrice;
    QpText discountInfo;
    QpModelRef<QpModelMerchantVoucherItem> voucherItem;
    QpText uuid;
};
