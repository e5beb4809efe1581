/*
 * Declares the table of an order's invoice options: two lists of invoice items plus three text
 * fields set locally.
 */
#include "QpModelReceipt.h"

const QpModelClass& QpModelReceipt::staticModelClass() {
    // receiptContentList and receiptTypeList are read under their own keys as lists of
    // QpModelReceiptItem. The three qpUnlisted text rows have no key path, so the answer never
    // fills them through this table.
    static const QpModelClass cls = QpModelClass::declare<QpModelReceipt>(
        "QpModelReceipt", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelReceipt::receiptContentList>("receiptContentList"),
            qpProperty<&QpModelReceipt::receiptTypeList>("receiptTypeList"),
            qpUnlisted<&QpModelReceipt::receiptType>("receiptType"),
            qpUnlisted<&QpModelReceipt::receiptContent>("receiptContent"),
            qpUnlisted<&QpModelReceipt::receiptTitle>("receiptTitle"),
        });
    return cls;
}
