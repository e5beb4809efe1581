/*
 * Declares the table of a product-list entry: product and discount are nested models, each read
 * under its own name with the table of its own class.
 */
#include "QpModelProductItem.h"

const QpModelClass& QpModelProductItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelProductItem>(
        "QpModelProductItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelProductItem::product>("product"),
            qpProperty<&QpModelProductItem::discount>("discount"),
        });
    return cls;
}
