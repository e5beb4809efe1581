// The answer of the wallet: the balances in yuan that payments may spend (total), of the points, of
// the company cards and merchant vouchers, and the welfare balance usable beside the vouchers.
#pragma once

#include "QpModelPkgBase.h"

class QpModelMyWallet : public QpModelDerived<QpModelMyWallet, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpAmount total;
    QpAmount integral;
    QpAmount companyVoucher;
    QpAmount merchantVoucher;
    QpAmount welfareTotal;
};
