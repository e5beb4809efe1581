/*
 * Maps one page of order records from one level deeper than the other lists, reading
 * "body.storeOrders.list" and "body.storeOrders.hasMore".
 */
#include "QpModelOrderList.h"

const QpModelClass& QpModelOrderList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelOrderList>(
        "QpModelOrderList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelOrderList::list>("list", "body.storeOrders.list"),
            qpProperty<&QpModelOrderList::hasMore>("hasMore", "body.storeOrders.hasMore"),
        });
    return cls;
}
