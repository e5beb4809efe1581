/*
 * Declares the gift-card answer's class once with Extended key paths; the payment type, message,
 * display amount and display unit are each read from the key of the same name under "body".
 */
#include "QpModelUseGiftCard.h"

const QpModelClass& QpModelUseGiftCard::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelUseGiftCard>(
        "QpModelUseGiftCard", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelUseGiftCard::paymentType>("paymentType", "body.paymentType"),
            qpProperty<&QpModelUseGiftCard::message>("message", "body.message"),
            qpProperty<&QpModelUseGiftCard::displayAmount>("displayAmount", "body.displayAmount"),
            qpProperty<&QpModelUseGiftCard::displayUnit>("displayUnit", "body.displayUnit"),
        });
    return cls;
}
