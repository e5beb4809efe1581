/*
 * Builds the table of a product category: five properties are read from keys of their own names,
 * and list is read from the key "children", with no head path since the kind is Own.
 */
#include "QpModelProductCategoryItem.h"

const QpModelClass& QpModelProductCategoryItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelProductCategoryItem>(
        "QpModelProductCategoryItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelProductCategoryItem::productCategoryId>("productCategoryId"),
            qpProperty<&QpModelProductCategoryItem::parentId>("parentId"),
            qpProperty<&QpModelProductCategoryItem::level>("level"),
            qpProperty<&QpModelProductCategoryItem::name>("name"),
            qpProperty<&QpModelProductCategoryItem::iconUrl>("iconUrl"),
            qpProperty<&QpModelProductCategoryItem::list>("list", "children"),
        });
    return cls;
}
