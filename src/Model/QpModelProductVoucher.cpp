/*
 * Declares the table of a scanned product voucher: productVoucherId and password are both texts,
 * each read under its own key, with no body prefix.
 */
#include "QpModelProductVoucher.h"

const QpModelClass& QpModelProductVoucher::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelProductVoucher>(
        "QpModelProductVoucher", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelProductVoucher::productVoucherId>("productVoucherId"),
            qpProperty<&QpModelProductVoucher::password>("password"),
        });
    return cls;
}
