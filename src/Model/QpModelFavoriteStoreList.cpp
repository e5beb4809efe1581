/*
 * Re-declares the two members inherited from QpModelStoreList with key paths under body, so this
 * class's own table decides where they are read.
 */
#include "QpModelFavoriteStoreList.h"

const QpModelClass& QpModelFavoriteStoreList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelFavoriteStoreList>(
        "QpModelFavoriteStoreList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelStoreList::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&QpModelStoreList::list>("list", "body.list"),
        });
    return cls;
}
