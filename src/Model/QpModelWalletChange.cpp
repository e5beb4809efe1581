/*
 * Declares the change-history page's class once with Extended key paths; hasMore and the list of
 * changes are read from under "body".
 */
#include "QpModelWalletChange.h"

const QpModelClass& QpModelWalletChange::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelWalletChange>(
        "QpModelWalletChange", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelWalletChange::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&QpModelWalletChange::list>("list", "body.list"),
        });
    return cls;
}
