// The balance part of a company card or merchant voucher: money in yuan, validity texts and state
// (1 usable, 0 stopped, -2 expired, -3 usable with a badge).
#pragma once

#include "QpModelPkgBase.h"

class QpModelWalletItem : public QpModelDerived<QpModelWalletItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpAmount money;
    QpText startTimeStr;
    QpText endTimeStr;
    QpNumber status;
};
