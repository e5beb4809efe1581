// The answer of the favourite merchants: one page of merchant entries.
#pragma once

#include "QpMerchantModleItem.h"
#include "QpModelPkgBase.h"

class QpModelFavoriteMerchantList : public QpModelDerived<QpModelFavoriteMerchantList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpModelList<QpMerchantModleItem> list;
};
