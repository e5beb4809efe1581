// The answer of the recharge options: the options, an explanation, the user's member cards at the
// merchant and the highest amount an option may have to be chosen.
#pragma once

#include "QpModelMerchantCardListByRecharge.h"
#include "QpModelPkgBase.h"
#include "QpModelRechargeOption.h"

class QpModelRechargeOptionList : public QpModelDerived<QpModelRechargeOptionList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelRechargeOption> list;
    QpText prompt;
    QpModelList<QpModelMerchantCardListByRecharge> cards;
    QpAmount maxRechargeMoney;
};
