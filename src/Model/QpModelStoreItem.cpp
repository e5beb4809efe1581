/*
 * Declares the store record's class once with Own key paths. Every property except desc is
 * declared with only its member's name, and offlinePayType alone is marked integerAsNumber.
 */
#include "QpModelStoreItem.h"

const QpModelClass& QpModelStoreItem::staticModelClass() {
    // Function-local static: declared on the first call, the same object is returned afterwards,
    // and its property order follows the member order of the header.
    static const QpModelClass cls = QpModelClass::declare<QpModelStoreItem>(
        "QpModelStoreItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelStoreItem::storeId>("storeId"),
            qpProperty<&QpModelStoreItem::merchantId>("merchantId"),
            qpProperty<&QpModelStoreItem::name>("name"),
            qpProperty<&QpModelStoreItem::regionName>("regionName"),
            qpProperty<&QpModelStoreItem::address>("address"),
            qpProperty<&QpModelStoreItem::phoneNums>("phoneNums"),
            qpProperty<&QpModelStoreItem::logoUrl>("logoUrl"),
            qpProperty<&QpModelStoreItem::merchantExUrl>("merchantExUrl"),
            qpProperty<&QpModelStoreItem::merchantTypeName>("merchantTypeName"),
            qpProperty<&QpModelStoreItem::merchantLabel>("merchantLabel"),
            qpProperty<&QpModelStoreItem::openTime>("openTime"),
            qpProperty<&QpModelStoreItem::longitude>("longitude"),
            qpProperty<&QpModelStoreItem::latitude>("latitude"),
            qpProperty<&QpModelStoreItem::distance>("distance"),
            qpProperty<&QpModelStoreItem::offlinePayType>("offlinePayType").integerAsNumber(),
            qpProperty<&QpModelStoreItem::desc>("desc", "description"),
            qpProperty<&QpModelStoreItem::verifyCode>("verifyCode"),
            qpProperty<&QpModelStoreItem::tips>("tips"),
            qpProperty<&QpModelStoreItem::httpImageUrl>("httpImageUrl"),
            qpProperty<&QpModelStoreItem::storeName>("storeName"),
            qpProperty<&QpModelStoreItem::disabled>("disabled"),
        });
    return cls;
}
