/*
 * Declares the search-history entry's searchName and searchCategary texts in an Own table, built
 * once on first use.
 */
#include "QpModelHomeSearchItem.h"

const QpModelClass& QpModelHomeSearchItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelHomeSearchItem>(
        "QpModelHomeSearchItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelHomeSearchItem::searchName>("searchName"),
            qpProperty<&QpModelHomeSearchItem::searchCategary>("searchCategary"),
        });
    return cls;
}
