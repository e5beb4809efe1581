/*
 * Builds the table of one payment type: paymentTypeDicId and payCode as numbers, and payName,
 * payIconUrl and parameter as texts, all from keys of the same name and with no head path.
 */
#include "QpModelPayTypeItem.h"

const QpModelClass& QpModelPayTypeItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelPayTypeItem>(
        "QpModelPayTypeItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelPayTypeItem::paymentTypeDicId>("paymentTypeDicId"),
            qpProperty<&QpModelPayTypeItem::payCode>("payCode"),
            qpProperty<&QpModelPayTypeItem::payName>("payName"),
            qpProperty<&QpModelPayTypeItem::payIconUrl>("payIconUrl"),
            qpProperty<&QpModelPayTypeItem::parameter>("parameter"),
        });
    return cls;
}
