/*
 * Declares the identity-list answer: body.count fills a 64-bit integer, which fails the answer on
 * null, and body.list fills the nested identity models.
 */
#include "QpModelIdentityList.h"

const QpModelClass& QpModelIdentityList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelIdentityList>(
        "QpModelIdentityList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelIdentityList::count>("count", "body.count"),
            qpProperty<&QpModelIdentityList::list>("list", "body.list"),
        });
    return cls;
}
