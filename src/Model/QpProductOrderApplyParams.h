// The body of the order application: its lines, written as JSON with every key of every line (an unset
// value as null). An empty list goes out as [], a list never set as null.
#pragma once

#include "QpModelClass.h"
#include "QpProductOrderApplyParamsItemFromBuyNow.h"

class QpProductOrderApplyParams : public QpModelDerived<QpProductOrderApplyParams, QpModelObject> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpProductOrderApplyParamsItemFromBuyNow> products;
};
