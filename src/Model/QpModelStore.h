// One entry of the store lists: the store with its member discounts.
#pragma once

#include "QpModelBase.h"
#include "QpModelDiscount.h"
#include "QpModelStoreItem.h"

class QpModelStore : public QpModelDerived<QpModelStore, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelDiscount> discount;
    QpModelList<QpModelDiscount> discountList;
    QpModelRef<QpModelStoreItem> store;
};
