/*
 * Builds the property table of one merchant type; each of its six properties is read from and
 * written to the top-level JSON key of the same name.
 */
#include "QpModelMerchantTypeItem.h"

const QpModelClass& QpModelMerchantTypeItem::staticModelClass() {
    // A function-local static, so the class is declared once on the first call and the same
    // reference is returned after.
    static const QpModelClass cls = QpModelClass::declare<QpModelMerchantTypeItem>(
        "QpModelMerchantTypeItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelMerchantTypeItem::merchantTypeId>("merchantTypeId"),
            qpProperty<&QpModelMerchantTypeItem::parentId>("parentId"),
            qpProperty<&QpModelMerchantTypeItem::name>("name"),
            qpProperty<&QpModelMerchantTypeItem::code>("code"),
            qpProperty<&QpModelMerchantTypeItem::isHomePageDisplay>("isHomePageDisplay"),
            qpProperty<&QpModelMerchantTypeItem::icon>("icon"),
        });
    return cls;
}
