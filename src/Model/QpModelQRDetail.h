// The answer for a scanned code. qrcodeTypeId: 1 web link (url), 10 and 11 payment code (pay, discount),
// 20 product voucher, 30 gift card, 40 store (storeId); other values are not supported. inputField and
// originePrice are not mapped: the scan-to-pay page keeps the typed amount in inputField.
#pragma once

#include "QpModelGiftCard.h"
#include "QpModelPkgBase.h"
#include "QpModelProductVoucher.h"
#include "QpModelQRDiscount.h"
#include "QpModelQRPay.h"

class QpModelQRDetail : public QpModelDerived<QpModelQRDetail, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber qrcodeTypeId;
    QpText code;
    QpText url;
    QpModelRef<QpModelQRDiscount> discount;
    QpModelRef<QpModelQRPay> pay;
    QpModelRef<QpModelProductVoucher> productVoucher;
    QpModelRef<QpModelGiftCard> giftCard;
    QpAmount inputField;
    QpNumber originePrice;
    QpNumber storeId;
};
