// The answer of a donation: the sum given, the donor's name and how many donations the user has made.
#pragma once

#include "QpModelPkgBase.h"

class QpModelPayDonateBack : public QpModelDerived<QpModelPayDonateBack, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpAmount amount;
    QpText userFullName;
    QpNumber donationCount;
};
