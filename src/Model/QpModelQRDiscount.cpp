/*
 * Declares the table of a payment-code discount: discountType, discountId and discount are
 * numbers, name and mdescription are texts.
 */
#include "QpModelQRDiscount.h"

const QpModelClass& QpModelQRDiscount::staticModelClass() {
    // mdescription uses the two-argument qpProperty, so its name stays "mdescription" while its
    // key path is "description". An object {"description": "..."} therefore fills mdescription.
    static const QpModelClass cls = QpModelClass::declare<QpModelQRDiscount>(
        "QpModelQRDiscount", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelQRDiscount::discountType>("discountType"),
            qpProperty<&QpModelQRDiscount::discountId>("discountId"),
            qpProperty<&QpModelQRDiscount::name>("name"),
            qpProperty<&QpModelQRDiscount::mdescription>("mdescription", "description"),
            qpProperty<&QpModelQRDiscount::discount>("discount"),
        });
    return cls;
}
