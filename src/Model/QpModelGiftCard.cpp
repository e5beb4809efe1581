/*
 * Declares the scanned gift card's two text properties in an Own table, with no envelope entry.
 */
#include "QpModelGiftCard.h"

const QpModelClass& QpModelGiftCard::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelGiftCard>(
        "QpModelGiftCard", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelGiftCard::giftCardId>("giftCardId"),
            qpProperty<&QpModelGiftCard::password>("password"),
        });
    return cls;
}
