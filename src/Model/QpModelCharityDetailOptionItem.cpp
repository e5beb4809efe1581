/*
 * Declares the one-property mapping of a preset donation option: amount, read from the key
 * "amount" as a QpAmount.
 */
#include "QpModelCharityDetailOptionItem.h"

const QpModelClass& QpModelCharityDetailOptionItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCharityDetailOptionItem>(
        "QpModelCharityDetailOptionItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelCharityDetailOptionItem::amount>("amount"),
        });
    return cls;
}
