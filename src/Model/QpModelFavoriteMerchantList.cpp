/*
 * Builds the favourite-merchant answer's table: Extended keeps the envelope's head entry, and both
 * properties are read from under the body object.
 */
#include "QpModelFavoriteMerchantList.h"

const QpModelClass& QpModelFavoriteMerchantList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelFavoriteMerchantList>(
        "QpModelFavoriteMerchantList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelFavoriteMerchantList::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&QpModelFavoriteMerchantList::list>("list", "body.list"),
        });
    return cls;
}
