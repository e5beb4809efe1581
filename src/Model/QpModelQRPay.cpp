/*
 * Declares the table of a payment-code payee: six rows, each keyed by its own name.
 */
#include "QpModelQRPay.h"

const QpModelClass& QpModelQRPay::staticModelClass() {
    // paymentAmount is a QpAmount, so its row has the money kind. accountType and accountId are
    // numbers, and accountName, accountFullName and accountLogo are texts.
    static const QpModelClass cls = QpModelClass::declare<QpModelQRPay>(
        "QpModelQRPay", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelQRPay::paymentAmount>("paymentAmount"),
            qpProperty<&QpModelQRPay::accountType>("accountType"),
            qpProperty<&QpModelQRPay::accountName>("accountName"),
            qpProperty<&QpModelQRPay::accountFullName>("accountFullName"),
            qpProperty<&QpModelQRPay::accountLogo>("accountLogo"),
            qpProperty<&QpModelQRPay::accountId>("accountId"),
        });
    return cls;
}
