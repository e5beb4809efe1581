// A delivery address of the signed-in user; also the address of an order and of a product voucher.
// tagName is the user's label for it ("单位", "家" or their own).
#pragma once

#include "QpModelPkgBase.h"

class QpModelDeliveryAddress : public QpModelDerived<QpModelDeliveryAddress, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber regionId;
    QpNumber addressId;
    QpNumber userId;
    QpText address;
    QpText regionFullName;
    QpText fullName;
    QpText phoneNo;
    QpText postcode;
    QpText tagName;
    bool isDefault = false;
};
