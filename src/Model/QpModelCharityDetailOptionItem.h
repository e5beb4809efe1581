// A preset donation amount in yuan.
#pragma once

#include "QpAmount.h"

#include "QpModelBase.h"

class QpModelCharityDetailOptionItem : public QpModelDerived<QpModelCharityDetailOptionItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpAmount amount;
};
