// The answer of the product-voucher query: an error, or the voucher already used, or the product it gives
// with its quantity, delivery address, pick-up offer and pictures. pickUp and deliverType are not mapped
// (read at the answer's top level, where the server sends nothing): the redeem screen keeps the chosen
// place and time and the delivery kind (1 express, 2 pick-up) in them.
#pragma once

#include "QpModelDeliveryAddress.h"
#include "QpModelPickUpItem.h"
#include "QpModelPkgBase.h"
#include "QpModelProduct.h"
#include "QpModelProductImageItem.h"
#include "QpModelProductVoucherError.h"
#include "QpModelProductVoucherUsed.h"

class QpModelProductVoucherInfo : public QpModelDerived<QpModelProductVoucherInfo, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelProductVoucherError> error;
    QpModelRef<QpModelProduct> product;
    QpModelRef<QpModelProductVoucherUsed> used;
    QpNumber amount;
    QpModelRef<QpModelDeliveryAddress> address;
    QpModelRef<QpModelPickUpItem> pickUp;
    QpModelRef<QpModelPickUpItem> pickUpSel;
    qint32 deliverType = 0;
    QpModelList<QpModelProductImageItem> images;
    QpText productImageUrl;
    QpText message;
};
