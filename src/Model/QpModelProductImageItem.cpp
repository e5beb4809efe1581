/*
 * Declares the table of a product picture: a single text row, url, read under the item's own key
 * "url" with no body prefix.
 */
#include "QpModelProductImageItem.h"

const QpModelClass& QpModelProductImageItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelProductImageItem>(
        "QpModelProductImageItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelProductImageItem::url>("url"),
        });
    return cls;
}
