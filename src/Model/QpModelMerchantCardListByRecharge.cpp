/*
 * Declares the mapping table of a recharge card entry: a nested card model, a list of member
 * models and the isDefault flag.
 */
#include "QpModelMerchantCardListByRecharge.h"

const QpModelClass& QpModelMerchantCardListByRecharge::staticModelClass() {
    // isDefault is declared through qpUnlisted, unlike the other two properties.
    static const QpModelClass cls = QpModelClass::declare<QpModelMerchantCardListByRecharge>(
        "QpModelMerchantCardListByRecharge", QpModelKeyPaths::Own,
        {
            qpUnlisted<&QpModelMerchantCardListByRecharge::isDefault>("isDefault"),
            qpProperty<&QpModelMerchantCardListByRecharge::card>("card"),
            qpProperty<&QpModelMerchantCardListByRecharge::members>("members"),
        });
    return cls;
}
