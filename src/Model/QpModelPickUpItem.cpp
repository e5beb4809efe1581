/*
 * Builds the table of a pick-up place: twelve properties are read from keys of their own names,
 * and ID is read from the lowercase key "id".
 */
#include "QpModelPickUpItem.h"

const QpModelClass& QpModelPickUpItem::staticModelClass() {
    // pickUpTime is declared with qpUnlisted, so the user's chosen time is never read from or
    // written to a "pickUpTime" key; the requests send it under their own key. lon and lat are
    // texts, not numbers.
    static const QpModelClass cls = QpModelClass::declare<QpModelPickUpItem>(
        "QpModelPickUpItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelPickUpItem::name>("name"),
            qpProperty<&QpModelPickUpItem::ID>("ID", "id"),
            qpProperty<&QpModelPickUpItem::address>("address"),
            qpProperty<&QpModelPickUpItem::tel>("tel"),
            qpProperty<&QpModelPickUpItem::lon>("lon"),
            qpProperty<&QpModelPickUpItem::lat>("lat"),
            qpProperty<&QpModelPickUpItem::openTime>("openTime"),
            qpProperty<&QpModelPickUpItem::phoneNums>("phoneNums"),
            qpProperty<&QpModelPickUpItem::startDate>("startDate"),
            qpProperty<&QpModelPickUpItem::endDate>("endDate"),
            qpProperty<&QpModelPickUpItem::city>("city"),
            qpProperty<&QpModelPickUpItem::state>("state"),
            qpProperty<&QpModelPickUpItem::regionId>("regionId"),
            qpUnlisted<&QpModelPickUpItem::pickUpTime>("pickUpTime"),
        });
    return cls;
}
