/*
 * Builds the table of an order's payment state, with each of its thirteen properties read from the
 * key of its own name and no "body." prefix, since it sits nested inside order groups as payInfo
 * and as elements of paymentArray.
 */
#include "QpModelPayment.h"

const QpModelClass& QpModelPayment::staticModelClass() {
    // paymentType, money, payed and payedIntegral are declared as QpNumber and paymentTime as a
    // QpText, while the other eight sums are QpAmount.
    static const QpModelClass cls = QpModelClass::declare<QpModelPayment>(
        "QpModelPayment", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelPayment::paymentType>("paymentType"),
            qpProperty<&QpModelPayment::money>("money"),
            qpProperty<&QpModelPayment::total>("total"),
            qpProperty<&QpModelPayment::payed>("payed"),
            qpProperty<&QpModelPayment::payedIntegral>("payedIntegral"),
            qpProperty<&QpModelPayment::nopay>("nopay"),
            qpProperty<&QpModelPayment::paymentTime>("paymentTime"),
            qpProperty<&QpModelPayment::maxPayIntegral>("maxPayIntegral"),
            qpProperty<&QpModelPayment::minPayIntegral>("minPayIntegral"),
            qpProperty<&QpModelPayment::invoiceMoney>("invoiceMoney"),
            qpProperty<&QpModelPayment::payedProductVoucher>("payedProductVoucher"),
            qpProperty<&QpModelPayment::payedWelfare>("payedWelfare"),
            qpProperty<&QpModelPayment::payedMerchantVoucher>("payedMerchantVoucher"),
        });
    return cls;
}
