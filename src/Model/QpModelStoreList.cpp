/*
 * Declares the store-list page's class once with Extended key paths; hasMore and list sit two
 * levels down, under "body.stores".
 */
#include "QpModelStoreList.h"

const QpModelClass& QpModelStoreList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelStoreList>(
        "QpModelStoreList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelStoreList::hasMore>("hasMore", "body.stores.hasMore"),
            qpProperty<&QpModelStoreList::list>("list", "body.stores.list"),
        });
    return cls;
}
