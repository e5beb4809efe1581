/*
 * Builds once the mapping description of the charity detail item: twelve properties read from keys
 * of their own name, except desc, which is read from "description". With Own, the table holds only
 * the rows' own paths, so any inherited property it does not list is read under its own name.
 */
#include "QpModelCharityDetailItem.h"

const QpModelClass& QpModelCharityDetailItem::staticModelClass() {
    // The function-local static is built on the first call and lives to the end of the program, so
    // every caller gets the same description.
    static const QpModelClass cls = QpModelClass::declare<QpModelCharityDetailItem>(
        "QpModelCharityDetailItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelCharityDetailItem::publicWelfareId>("publicWelfareId"),
            qpProperty<&QpModelCharityDetailItem::name>("name"),
            qpProperty<&QpModelCharityDetailItem::desc>("desc", "description"),
            qpProperty<&QpModelCharityDetailItem::targetAmount>("targetAmount"),
            qpProperty<&QpModelCharityDetailItem::totalAmount>("totalAmount"),
            qpProperty<&QpModelCharityDetailItem::totalUsers>("totalUsers"),
            qpProperty<&QpModelCharityDetailItem::merchantId>("merchantId"),
            qpProperty<&QpModelCharityDetailItem::merchantName>("merchantName"),
            qpProperty<&QpModelCharityDetailItem::logo>("logo"),
            qpProperty<&QpModelCharityDetailItem::detailUrl>("detailUrl"),
            qpProperty<&QpModelCharityDetailItem::protocolUrl>("protocolUrl"),
            qpProperty<&QpModelCharityDetailItem::status>("status"),
        });
    return cls;
}
