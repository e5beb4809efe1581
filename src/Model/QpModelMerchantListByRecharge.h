// The merchants of the product and store filters and of the recharge screens, without the entry
// wrapper; `recentList` holds the merchants of the user's recent recharges.
#pragma once

#include "QpMerchantModle.h"
#include "QpModelPkgBase.h"

class QpModelMerchantListByRecharge : public QpModelDerived<QpModelMerchantListByRecharge, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpModelList<QpMerchantModle> list;
    QpModelList<QpMerchantModle> recentList;
};
