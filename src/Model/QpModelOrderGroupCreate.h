// An order group as the order creation answers it: under "body.orderInfo.".
#pragma once

#include "QpModelOrderGroupBase.h"

class QpModelOrderGroupCreate : public QpModelDerived<QpModelOrderGroupCreate, QpModelOrderGroupBase> {
public:
    static const QpModelClass& staticModelClass();
};
