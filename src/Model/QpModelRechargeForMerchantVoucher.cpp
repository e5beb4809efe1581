/*
 * Declares the table of a merchant-voucher recharge order: orderId is a text read from
 * body.orderId, and payTypeItem is a nested payment-type model read from body.payTypeItem.
 */
#include "QpModelRechargeForMerchantVoucher.h"

const QpModelClass& QpModelRechargeForMerchantVoucher::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelRechargeForMerchantVoucher>(
        "QpModelRechargeForMerchantVoucher", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelRechargeForMerchantVoucher::orderId>("orderId", "body.orderId"),
            qpProperty<&QpModelRechargeForMerchantVoucher::payTypeItem>("payTypeItem", "body.payTypeItem"),
        });
    return cls;
}
