// A node of the product-category tree; list holds its sub-categories to any depth.
#pragma once

#include "QpModelPkgBase.h"

class QpModelProductCategoryItem : public QpModelDerived<QpModelProductCategoryItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber productCategoryId;
    QpNumber parentId;
    QpNumber level;
    QpText name;
    QpText iconUrl;
    QpModelList<QpModelProductCategoryItem> list;
};
