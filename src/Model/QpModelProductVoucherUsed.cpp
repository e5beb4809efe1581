/*
 * Declares the table of a voucher that has already been exchanged: six text rows, keyed by their
 * own names on the used-voucher object.
 */
#include "QpModelProductVoucherUsed.h"

const QpModelClass& QpModelProductVoucherUsed::staticModelClass() {
    // appDownloadUrl is the only qpUnlisted row. With no key path it stays out of this class's
    // key-path table, while orderId, productImageUrl, message, displayAmount and displayUnit are
    // read under their own keys.
    static const QpModelClass cls = QpModelClass::declare<QpModelProductVoucherUsed>(
        "QpModelProductVoucherUsed", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelProductVoucherUsed::orderId>("orderId"),
            qpProperty<&QpModelProductVoucherUsed::productImageUrl>("productImageUrl"),
            qpUnlisted<&QpModelProductVoucherUsed::appDownloadUrl>("appDownloadUrl"),
            qpProperty<&QpModelProductVoucherUsed::message>("message"),
            qpProperty<&QpModelProductVoucherUsed::displayAmount>("displayAmount"),
            qpProperty<&QpModelProductVoucherUsed::displayUnit>("displayUnit"),
        });
    return cls;
}
