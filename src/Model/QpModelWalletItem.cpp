/*
 * Declares the wallet balance's class once with Extended key paths. money, the two validity texts
 * and status are declared by member name alone, with no "body" prefix.
 */
#include "QpModelWalletItem.h"

const QpModelClass& QpModelWalletItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelWalletItem>(
        "QpModelWalletItem", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelWalletItem::money>("money"),
            qpProperty<&QpModelWalletItem::startTimeStr>("startTimeStr"),
            qpProperty<&QpModelWalletItem::endTimeStr>("endTimeStr"),
            qpProperty<&QpModelWalletItem::status>("status"),
        });
    return cls;
}
