// One change of a card or voucher: the signed amount in yuan, its kind as the server words it, time and
// description (`des` reads the key "description").
#pragma once

#include "QpModelPkgBase.h"

class QpWalletChangeItem : public QpModelDerived<QpWalletChangeItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText voucherName;
    QpText voucherId;
    QpText issuerName;
    QpText typeStr;
    QpAmount inoutMoney;
    QpText ctime;
    QpText des;
};
