/*
 * Registers the fifteen delivery, pick-up and invoice fields of an order, each mapped to the JSON
 * key of its own name. The table is built once in a function-local static on the first
 * staticModelClass call, and the same reference is returned afterwards. Every field is text, so
 * receiptType is kept as a string even when the server sends a code.
 */
#include "QpOrderPostModel.h"

const QpModelClass& QpOrderPostModel::staticModelClass() {
    // Each entry pairs a member pointer with a key string. If a key is renamed, its string must
    // change here as well.
    static const QpModelClass cls = QpModelClass::declare<QpOrderPostModel>(
        "QpOrderPostModel", QpModelKeyPaths::Own,
        {
            qpProperty<&QpOrderPostModel::regionFullName>("regionFullName"),
            qpProperty<&QpOrderPostModel::address>("address"),
            qpProperty<&QpOrderPostModel::fullName>("fullName"),
            qpProperty<&QpOrderPostModel::phoneNo>("phoneNo"),
            qpProperty<&QpOrderPostModel::expressName>("expressName"),
            qpProperty<&QpOrderPostModel::expressOrderNo>("expressOrderNo"),
            qpProperty<&QpOrderPostModel::pickUpTime>("pickUpTime"),
            qpProperty<&QpOrderPostModel::pickUpCode>("pickUpCode"),
            qpProperty<&QpOrderPostModel::forceConfirmTime>("forceConfirmTime"),
            qpProperty<&QpOrderPostModel::handleTime>("handleTime"),
            qpProperty<&QpOrderPostModel::receiptType>("receiptType"),
            qpProperty<&QpOrderPostModel::receiptTitle>("receiptTitle"),
            qpProperty<&QpOrderPostModel::receiptContent>("receiptContent"),
            qpProperty<&QpOrderPostModel::starPickUpCode>("starPickUpCode"),
            qpProperty<&QpOrderPostModel::postcode>("postcode"),
        });
    return cls;
}
