/*
 * Declares the claimed gift card's four text properties in an Own table, built once on first use;
 * no conversion applies to any of them.
 */
#include "QpModelGiftCardUsed.h"

const QpModelClass& QpModelGiftCardUsed::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelGiftCardUsed>(
        "QpModelGiftCardUsed", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelGiftCardUsed::message>("message"),
            qpProperty<&QpModelGiftCardUsed::useTime>("useTime"),
            qpProperty<&QpModelGiftCardUsed::displayAmount>("displayAmount"),
            qpProperty<&QpModelGiftCardUsed::displayUnit>("displayUnit"),
        });
    return cls;
}
