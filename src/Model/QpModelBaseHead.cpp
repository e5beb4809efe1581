/*
 * Declares the answer head: six properties are read from keys of their own names, and
 * commonErrorHasHandled is registered through qpUnlisted instead of qpProperty.
 */
#include "QpModelBaseHead.h"

const QpModelClass& QpModelBaseHead::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelBaseHead>(
        "QpModelBaseHead", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelBaseHead::status>("status"),
            qpProperty<&QpModelBaseHead::exception>("exception"),
            qpProperty<&QpModelBaseHead::version>("version"),
            qpProperty<&QpModelBaseHead::id>("id"),
            qpProperty<&QpModelBaseHead::beginTime>("beginTime"),
            qpProperty<&QpModelBaseHead::endTime>("endTime"),
            qpUnlisted<&QpModelBaseHead::commonErrorHasHandled>("commonErrorHasHandled"),
        });
    return cls;
}
