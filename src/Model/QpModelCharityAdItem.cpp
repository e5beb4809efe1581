/*
 * Declares the charity banner class with its own table: publicWelfareId and logo, each read from
 * the key of the same name.
 */
#include "QpModelCharityAdItem.h"

const QpModelClass& QpModelCharityAdItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCharityAdItem>(
        "QpModelCharityAdItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelCharityAdItem::publicWelfareId>("publicWelfareId"),
            qpProperty<&QpModelCharityAdItem::logo>("logo"),
        });
    return cls;
}
