/*
 * Declares the advertisement's table; advertParamB64 carries the Base64Text conversion, so mapping
 * decodes it, a JSON null gives empty text and a non-text value fails the item.
 */
#include "QpModelHomeAdItem.h"

const QpModelClass& QpModelHomeAdItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelHomeAdItem>(
        "QpModelHomeAdItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelHomeAdItem::advertType>("advertType"),
            qpProperty<&QpModelHomeAdItem::advertParamB64>("advertParamB64").base64Text(),
            qpProperty<&QpModelHomeAdItem::image>("image"),
        });
    return cls;
}
