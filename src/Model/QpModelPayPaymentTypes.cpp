/*
 * Maps the payment type list from "body.paymentTypes", with each element read as a
 * QpModelPayTypeItem, beside the head of the Extended kind.
 */
#include "QpModelPayPaymentTypes.h"

const QpModelClass& QpModelPayPaymentTypes::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelPayPaymentTypes>(
        "QpModelPayPaymentTypes", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelPayPaymentTypes::paymentTypes>("paymentTypes", "body.paymentTypes"),
        });
    return cls;
}
