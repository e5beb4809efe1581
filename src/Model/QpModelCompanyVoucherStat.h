// The answer of the company-card counts: how many cards are usable and how many are not.
#pragma once

#include "QpModelPkgBase.h"

class QpModelCompanyVoucherStat : public QpModelDerived<QpModelCompanyVoucherStat, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber usableCount;
    QpNumber unableCount;
};
