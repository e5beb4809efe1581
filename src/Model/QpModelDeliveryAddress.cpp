/*
 * Maps a delivery address with ten properties read under their own names. Since the table is Own
 * and gives no paths, inherited QpModelPkgBase properties are read under their own names too, not
 * by envelope paths.
 */
#include "QpModelDeliveryAddress.h"

const QpModelClass& QpModelDeliveryAddress::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelDeliveryAddress>(
        "QpModelDeliveryAddress", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelDeliveryAddress::regionId>("regionId"),
            qpProperty<&QpModelDeliveryAddress::addressId>("addressId"),
            qpProperty<&QpModelDeliveryAddress::userId>("userId"),
            qpProperty<&QpModelDeliveryAddress::address>("address"),
            qpProperty<&QpModelDeliveryAddress::regionFullName>("regionFullName"),
            qpProperty<&QpModelDeliveryAddress::fullName>("fullName"),
            qpProperty<&QpModelDeliveryAddress::phoneNo>("phoneNo"),
            qpProperty<&QpModelDeliveryAddress::postcode>("postcode"),
            qpProperty<&QpModelDeliveryAddress::tagName>("tagName"),
            qpProperty<&QpModelDeliveryAddress::isDefault>("isDefault"),
        });
    return cls;
}
