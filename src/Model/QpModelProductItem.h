// An entry of a product list: the product and its member discount, whose memberPrice, when there is one,
// is the price shown and ordered in place of the product's salePrice.
#pragma once

#include "QpModelDiscount.h"
#include "QpModelPkgBase.h"
#include "QpModelProduct.h"

class QpModelProductItem : public QpModelDerived<QpModelProductItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelProduct> product;
    QpModelRef<QpModelDiscount> discount;
};
