// One order with everything around it: the record, merchant and store, discounts, delivery, pick-up,
// points, invoice options, delivery address, payment state, recharge details and order lines. Declared
// once here; QpModelOrderGroup reads it under "body." and QpModelOrderGroupCreate under "body.orderInfo.".
// pickUp is the user's pick-up choice and pickUpSel the offer whose dates bound it. deliverType is not
// mapped: the confirmation screen sets it (1 express, 2 pick-up).
#pragma once

#include "QpMerchantModle.h"
#include "QpModelDeliveryAddress.h"
#include "QpModelMerchantAgreement.h"
#include "QpModelOrderDiscount.h"
#include "QpModelOrderOperateItem.h"
#include "QpModelPayment.h"
#include "QpModelPickUpItem.h"
#include "QpModelPkgBase.h"
#include "QpModelProduct.h"
#include "QpModelReceipt.h"
#include "QpModelStoreItem.h"
#include "QpOrderIntegralModel.h"
#include "QpOrderModle.h"
#include "QpOrderPostModel.h"
#include "QpRechargeInfo.h"

class QpModelOrderGroupBase : public QpModelDerived<QpModelOrderGroupBase, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpOrderModle> order;
    QpModelRef<QpMerchantModle> merchant;
    QpModelRef<QpModelStoreItem> orderStore;
    QpModelRef<QpModelMerchantAgreement> agreement;
    QpModelRef<QpModelOrderDiscount> orderDiscount;
    QpModelRef<QpModelOrderDiscount> discountBean;
    QpModelRef<QpOrderPostModel> orderPost;
    QpModelRef<QpModelPickUpItem> pickUp;
    QpModelRef<QpModelPickUpItem> pickUpSel;
    QpModelRef<QpOrderIntegralModel> orderIntegral;
    QpModelRef<QpModelReceipt> receipt;
    QpModelRef<QpModelDeliveryAddress> address;
    QpModelRef<QpModelPayment> payInfo;
    QpModelRef<QpRechargeInfo> rechargeInfo;
    QpModelList<QpModelProduct> orderProducts;
    QpModelList<QpModelOrderOperateItem> orderOperatesArray;
    QpModelList<QpModelPayment> paymentArray;
    qint32 deliverType = 0;
    bool isCashOnDelivery = false;
};
