/*
 * Declares the address answer's class once with Extended key paths; the addresses are read as a
 * list from "body.list".
 */
#include "QpModelUserAddress.h"

const QpModelClass& QpModelUserAddress::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelUserAddress>(
        "QpModelUserAddress", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelUserAddress::list>("list", "body.list"),
        });
    return cls;
}
