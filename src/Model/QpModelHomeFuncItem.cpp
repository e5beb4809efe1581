/*
 * Declares the six properties of a function-menu entry in an Own table, built once on first use
 * and shared by all entries; none carries a conversion, so values keep their JSON form.
 */
#include "QpModelHomeFuncItem.h"

const QpModelClass& QpModelHomeFuncItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelHomeFuncItem>(
        "QpModelHomeFuncItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelHomeFuncItem::name>("name"),
            qpProperty<&QpModelHomeFuncItem::type>("type"),
            qpProperty<&QpModelHomeFuncItem::code>("code"),
            qpProperty<&QpModelHomeFuncItem::icon>("icon"),
            qpProperty<&QpModelHomeFuncItem::sequenceNumber>("sequenceNumber"),
            qpProperty<&QpModelHomeFuncItem::url>("url"),
        });
    return cls;
}
