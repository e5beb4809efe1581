/*
 * Builds the entry's class description once, on the first call, with a table of its own that holds
 * just the merchant row.
 */
#include "QpMerchantModleItem.h"

const QpModelClass& QpMerchantModleItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpMerchantModleItem>(
        "QpMerchantModleItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpMerchantModleItem::merchant>("merchant", "merchantBean"),
        });
    return cls;
}
