// The answer of the merchant list by city: one page of merchants under "body.merchants".
#pragma once

#include "QpMerchantModleItem.h"
#include "QpModelPkgBase.h"

class QpMerchantList : public QpModelDerived<QpMerchantList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpModelList<QpMerchantModleItem> list;
};
