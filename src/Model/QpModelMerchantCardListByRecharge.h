// A member-card type of the user at a merchant with the member records on it; isDefault (not in the table,
// read under its own name) marks the card preselected.
#pragma once

#include "QpModelMemberInfo.h"
#include "QpModelMerchantMerberCard.h"
#include "QpModelPkgBase.h"

class QpModelMerchantCardListByRecharge : public QpModelDerived<QpModelMerchantCardListByRecharge, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool isDefault = false;
    QpModelRef<QpModelMerchantMerberCard> card;
    QpModelList<QpModelMemberInfo> members;
};
