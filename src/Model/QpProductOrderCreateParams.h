// The product lines of the postage calculation and of the order creation, written as JSON with every key
// of every line (an unset value as null); the screens add their own keys around them.
#pragma once

#include "QpModelClass.h"
#include "QpProductOrderApplyParamsItemRequestOrderInfo.h"

class QpProductOrderCreateParams : public QpModelDerived<QpProductOrderCreateParams, QpModelObject> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpProductOrderApplyParamsItemRequestOrderInfo> products;
};
