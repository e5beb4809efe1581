/*
 * Maps a charity project as listed, declaring ten properties, each read from a key of its own name
 * except desc.
 */
#include "QpModelCharityListItem.h"

const QpModelClass& QpModelCharityListItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCharityListItem>(
        "QpModelCharityListItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelCharityListItem::publicWelfareId>("publicWelfareId"),
            qpProperty<&QpModelCharityListItem::name>("name"),
            qpProperty<&QpModelCharityListItem::desc>("desc", "description"),
            qpProperty<&QpModelCharityListItem::totalAmount>("totalAmount"),
            qpProperty<&QpModelCharityListItem::totalUsers>("totalUsers"),
            qpProperty<&QpModelCharityListItem::merchantId>("merchantId"),
            qpProperty<&QpModelCharityListItem::merchantName>("merchantName"),
            qpProperty<&QpModelCharityListItem::icon>("icon"),
            qpProperty<&QpModelCharityListItem::amount>("amount"),
            qpProperty<&QpModelCharityListItem::donationTime>("donationTime"),
        });
    return cls;
}
