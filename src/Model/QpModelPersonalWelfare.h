// The answer of the points information: balance, frozen and usable points.
#pragma once

#include "QpModelPkgBase.h"

class QpModelPersonalWelfare : public QpModelDerived<QpModelPersonalWelfare, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber igatBalance;
    QpNumber igatFreeze;
    QpNumber igatUsable;
};
