/*
 * Maps the pick-up places into list from "body.pickup", so the property name and the key name
 * differ.
 */
#include "QpModelPickUp.h"

const QpModelClass& QpModelPickUp::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelPickUp>(
        "QpModelPickUp", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelPickUp::list>("list", "body.pickup"),
        });
    return cls;
}
