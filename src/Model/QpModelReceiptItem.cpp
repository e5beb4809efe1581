/*
 * Declares the table of one invoice option. code is a number and the other four rows are texts,
 * each read under its own key.
 */
#include "QpModelReceiptItem.h"

const QpModelClass& QpModelReceiptItem::staticModelClass() {
    // receiptType, receiptContent and receiptTitle are listed rows here, unlike the same-named
    // unlisted members of QpModelReceipt, so an item takes them from its own keys.
    static const QpModelClass cls = QpModelClass::declare<QpModelReceiptItem>(
        "QpModelReceiptItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelReceiptItem::name>("name"),
            qpProperty<&QpModelReceiptItem::code>("code"),
            qpProperty<&QpModelReceiptItem::receiptType>("receiptType"),
            qpProperty<&QpModelReceiptItem::receiptContent>("receiptContent"),
            qpProperty<&QpModelReceiptItem::receiptTitle>("receiptTitle"),
        });
    return cls;
}
