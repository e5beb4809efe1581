// A preset donation amount in yuan.
#pragma once

#include "QpModelBase.h"

class QpModelCharityDetailOptionItem : public QpModelDerived<QpModelCharityDetailOptionItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber amount;
};
