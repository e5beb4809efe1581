// The answer of the product list and of the favourite products: one page of products.
#pragma once

#include "QpModelPkgBase.h"
#include "QpModelProductItem.h"

class QpModelProductList : public QpModelDerived<QpModelProductList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpModelList<QpModelProductItem> list;
};
