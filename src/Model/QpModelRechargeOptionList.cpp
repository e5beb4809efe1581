/*
 * Declares the table of the recharge-options answer. Each of its four rows reads from a "body."
 * key path.
 */
#include "QpModelRechargeOptionList.h"

const QpModelClass& QpModelRechargeOptionList::staticModelClass() {
    // list is a list of recharge options and cards a list of QpModelMerchantCardListByRecharge.
    // prompt is a text, and maxRechargeMoney has the money kind because it is a QpAmount.
    static const QpModelClass cls = QpModelClass::declare<QpModelRechargeOptionList>(
        "QpModelRechargeOptionList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelRechargeOptionList::list>("list", "body.list"),
            qpProperty<&QpModelRechargeOptionList::prompt>("prompt", "body.prompt"),
            qpProperty<&QpModelRechargeOptionList::cards>("cards", "body.cards"),
            qpProperty<&QpModelRechargeOptionList::maxRechargeMoney>("maxRechargeMoney", "body.maxRechargeMoney"),
        });
    return cls;
}
