/*
 * Declares the mapping table of a store's card answer: two model lists read from body.cards and
 * body.agreements.
 */
#include "QpModelMerchantDiscount.h"

const QpModelClass& QpModelMerchantDiscount::staticModelClass() {
    // toJson writes both lists as arrays inside a body object.
    static const QpModelClass cls = QpModelClass::declare<QpModelMerchantDiscount>(
        "QpModelMerchantDiscount", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelMerchantDiscount::cards>("cards", "body.cards"),
            qpProperty<&QpModelMerchantDiscount::agreements>("agreements", "body.agreements"),
        });
    return cls;
}
