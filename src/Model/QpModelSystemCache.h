// The answer of the system cache: the merchant types and the top of the product-category tree.
#pragma once

#include "QpModelMerchantTypeItem.h"
#include "QpModelPkgBase.h"
#include "QpModelProductCategoryItem.h"

class QpModelSystemCache : public QpModelDerived<QpModelSystemCache, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber timeStamp;
    QpModelList<QpModelMerchantTypeItem> merchantTypeList;
    QpModelList<QpModelProductCategoryItem> productCategoryList;
};
