/*
 * Declares the mapping table of a merchant list answer, with a hasMore flag and two merchant lists
 * under body.
 */
#include "QpModelMerchantListByRecharge.h"

const QpModelClass& QpModelMerchantListByRecharge::staticModelClass() {
    // The fromValues keys are hasMore, list and recentList, not the body paths.
    static const QpModelClass cls = QpModelClass::declare<QpModelMerchantListByRecharge>(
        "QpModelMerchantListByRecharge", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelMerchantListByRecharge::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&QpModelMerchantListByRecharge::list>("list", "body.list"),
            qpProperty<&QpModelMerchantListByRecharge::recentList>("recentList", "body.recentList"),
        });
    return cls;
}
