// The answer of the postage calculation for the chosen delivery address.
#pragma once

#include "QpModelPkgBase.h"

class QpModelOrderCalculatePostMoney : public QpModelDerived<QpModelOrderCalculatePostMoney, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpAmount postMoney;
};
