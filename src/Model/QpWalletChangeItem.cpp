/*
 * Builds the mapper's description of one wallet change entry, binding each of its seven members to
 * a JSON key.
 */
#include "QpWalletChangeItem.h"

const QpModelClass& QpWalletChangeItem::staticModelClass() {
    // Built once, on the first call, as a function-local static, so every later call returns the
    // same class object.
    static const QpModelClass cls = QpModelClass::declare<QpWalletChangeItem>(
        "QpWalletChangeItem", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpWalletChangeItem::voucherName>("voucherName"),
            qpProperty<&QpWalletChangeItem::voucherId>("voucherId"),
            qpProperty<&QpWalletChangeItem::issuerName>("issuerName"),
            qpProperty<&QpWalletChangeItem::typeStr>("typeStr"),
            qpProperty<&QpWalletChangeItem::inoutMoney>("inoutMoney"),
            qpProperty<&QpWalletChangeItem::ctime>("ctime"),
            qpProperty<&QpWalletChangeItem::des>("des", "description"),
        });
    return cls;
}
