// The payee of a payment code: a fixed amount in yuan (0 when the payer types it) and the payee account.
#pragma once

#include "QpModelPkgBase.h"

class QpModelQRPay : public QpModelDerived<QpModelQRPay, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpAmount paymentAmount;
    QpNumber accountType;
    QpText accountName;
    QpText accountFullName;
    QpText accountLogo;
    QpNumber accountId;
};
