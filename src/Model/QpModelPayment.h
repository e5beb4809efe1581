// The payment state of an order, amounts in yuan: what is still to pay (nopay), the range payable from the
// platform balances, the part that can be invoiced and what was paid by voucher or welfare points.
#pragma once

#include "QpModelPkgBase.h"

class QpModelPayment : public QpModelDerived<QpModelPayment, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber paymentType;
    QpNumber money;
    QpAmount total;
    QpNumber payed;
    QpNumber payedIntegral;
    QpAmount nopay;
    QpText paymentTime;
    QpAmount maxPayIntegral;
    QpAmount minPayIntegral;
    QpAmount invoiceMoney;
    QpAmount payedProductVoucher;
    QpAmount payedWelfare;
    QpAmount payedMerchantVoucher;
};
