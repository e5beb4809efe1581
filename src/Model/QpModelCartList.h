// The answer of the cart list: the valid lines grouped by merchant and the lines no longer valid.
#pragma once

#include "QpModelPkgBase.h"

class QpModelCartList : public QpModelDerived<QpModelCartList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpArray merchantCartList;
    QpArray timeOutCartList;
};
