// The answer of the address list and of adding, updating and deleting an address: the user's addresses.
#pragma once

#include "QpModelDeliveryAddress.h"
#include "QpModelPkgBase.h"

class QpModelUserAddress : public QpModelDerived<QpModelUserAddress, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelDeliveryAddress> list;
};
