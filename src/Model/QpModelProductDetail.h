// The answer of a product's detail page: the product, its member discount, the link shared for it,
// whether the user may see it at all (display), its pictures and its pick-up places.
#pragma once

#include "QpModelDiscount.h"
#include "QpModelPickUpItem.h"
#include "QpModelPkgBase.h"
#include "QpModelProduct.h"
#include "QpModelProductImageItem.h"

class QpModelProductDetail : public QpModelDerived<QpModelProductDetail, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelProduct> product;
    QpModelRef<QpModelDiscount> discount;
    QpText shareLink;
    bool display = false;
    QpModelList<QpModelProductImageItem> images;
    QpModelList<QpModelPickUpItem> pickup;
};
