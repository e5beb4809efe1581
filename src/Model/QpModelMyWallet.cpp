/*
 * Maps the five wallet balances, each a QpAmount, from keys of the same name under "body.", and
 * the Extended kind adds the head entry of QpModelPkgBase.
 */
#include "QpModelMyWallet.h"

const QpModelClass& QpModelMyWallet::staticModelClass() {
    // welfareTotal is read from the body itself, as its own key beside the vouchers, not from
    // inside another object.
    static const QpModelClass cls = QpModelClass::declare<QpModelMyWallet>(
        "QpModelMyWallet", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelMyWallet::total>("total", "body.total"),
            qpProperty<&QpModelMyWallet::integral>("integral", "body.integral"),
            qpProperty<&QpModelMyWallet::companyVoucher>("companyVoucher", "body.companyVoucher"),
            qpProperty<&QpModelMyWallet::merchantVoucher>("merchantVoucher", "body.merchantVoucher"),
            qpProperty<&QpModelMyWallet::welfareTotal>("welfareTotal", "body.welfareTotal"),
        });
    return cls;
}
