/*
 * Maps the merchant page answer: hasMore and the list of items are each read by a path under
 * body.merchants.
 */
#include "QpMerchantList.h"

const QpModelClass& QpMerchantList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpMerchantList>(
        "QpMerchantList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpMerchantList::hasMore>("hasMore", "body.merchants.hasMore"),
            qpProperty<&QpMerchantList::list>("list", "body.merchants.list"),
        });
    return cls;
}
