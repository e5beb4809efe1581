/*
 * Declares the table of a voucher error: four rows, each read under its own key.
 */
#include "QpModelProductVoucherError.h"

const QpModelClass& QpModelProductVoucherError::staticModelClass() {
    // type is a QpNumber row (number kind), while msg, email and name are text rows.
    static const QpModelClass cls = QpModelClass::declare<QpModelProductVoucherError>(
        "QpModelProductVoucherError", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelProductVoucherError::type>("type"),
            qpProperty<&QpModelProductVoucherError::msg>("msg"),
            qpProperty<&QpModelProductVoucherError::email>("email"),
            qpProperty<&QpModelProductVoucherError::name>("name"),
        });
    return cls;
}
