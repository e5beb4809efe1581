/*
 * Declares the gift-card error's type, msg, email and name properties in an Own table, built once
 * on first use and shared by every instance.
 */
#include "QpModelGiftCardError.h"

const QpModelClass& QpModelGiftCardError::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelGiftCardError>(
        "QpModelGiftCardError", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelGiftCardError::type>("type"),
            qpProperty<&QpModelGiftCardError::msg>("msg"),
            qpProperty<&QpModelGiftCardError::email>("email"),
            qpProperty<&QpModelGiftCardError::name>("name"),
        });
    return cls;
}
