/*
 * Declares the table of a scanned-code answer. Eight of its ten rows read from "body." key paths:
 * the type id, code and url, the discount and pay models, the product voucher, the gift card and
 * the store id.
 */
#include "QpModelQRDetail.h"

const QpModelClass& QpModelQRDetail::staticModelClass() {
    // inputField and originePrice are qpUnlisted rows with no key path. inputField has the money
    // kind because it is a QpAmount, and originePrice is a number. storeId is listed again after
    // them with body.storeId.
    static const QpModelClass cls = QpModelClass::declare<QpModelQRDetail>(
        "QpModelQRDetail", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelQRDetail::qrcodeTypeId>("qrcodeTypeId", "body.qrcodeTypeId"),
            qpProperty<&QpModelQRDetail::code>("code", "body.code"),
            qpProperty<&QpModelQRDetail::url>("url", "body.url"),
            qpProperty<&QpModelQRDetail::discount>("discount", "body.discount"),
            qpProperty<&QpModelQRDetail::pay>("pay", "body.pay"),
            qpProperty<&QpModelQRDetail::productVoucher>("productVoucher", "body.productVoucher"),
            qpProperty<&QpModelQRDetail::giftCard>("giftCard", "body.giftCard"),
            qpUnlisted<&QpModelQRDetail::inputField>("inputField"),
            qpUnlisted<&QpModelQRDetail::originePrice>("originePrice"),
            qpProperty<&QpModelQRDetail::storeId>("storeId", "body.storeId"),
        });
    return cls;
}
