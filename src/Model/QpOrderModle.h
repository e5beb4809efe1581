// An order's own record: a row of the order list and the order inside an order group. orderStatus and
// orderType are codes (see statusText, typeIcon, detailScreen); postType is the delivery kind (in a
// proposal 1 express only, 2 pick-up only, 3 either; in details 2 pick-up, else express); receipt is 1 for
// no invoice and 2 for an invoice; payRemainingTime counts the seconds left to pay.
#pragma once

#include "QpModelMerchantAgreement.h"
#include "QpModelMerchantMerberCard.h"
#include "QpModelOrderOperateItem.h"
#include "QpModelPayment.h"
#include "QpModelPkgBase.h"

#include <QString>

class QpOrderModle : public QpModelDerived<QpOrderModle, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber orderId;
    QpNumber merchantId;
    QpText merchantName;
    QpNumber orderStatus;
    QpNumber orderType;
    QpNumber intergralStatus;
    QpNumber bargainStatus;
    QpAmount bargain;
    QpText orderTitle;
    QpText orderTime;
    QpAmount totalAmount;
    QpAmount discountAmount;
    QpNumber postType;
    QpText message;
    QpText merchantMessage;
    QpNumber receivStatus;
    QpText handleTime;
    QpText deliverDate;
    QpAmount postMoney;
    QpNumber receipt;
    QpText userFullName;
    QpText userPhoneNo;
    QpModelList<QpModelPayment> payments;
    QpModelList<QpModelOrderOperateItem> orderOperate;
    QpModelRef<QpModelMerchantAgreement> agreement;
    QpModelRef<QpModelMerchantMerberCard> memberCard;
    QpNumber storeId;
    QpText storeName;
    QpText storeAddress;
    QpNumber offlinePayType;
    QpText cardName;
    QpText cardNO;
    QpText createTime;
    QpNumber status;
    QpText receiptNo;
    QpNumber integralGivingStatus;
    bool delFlag = false;
    QpNumber display;
    QpNumber merchantTypeId;
    bool isCashOnDelivery = false;
    bool isPayOnline = false;
    QpNumber payRemainingTime;

    // The order detail screen that an order's type opens from the order list.
    enum class DetailScreen { None, Standard, Offline, NonStandard, Recharge, MerchantVoucher };

    // The text of an order status, empty for a code outside the table.
    static QString statusText(qint64 orderStatus);
    // The image of the status badge, empty for a code outside the table (the badge is left as it is).
    static QString statusBadge(qint64 orderStatus);
    // The list icon of an order type, empty for a code outside the table.
    static QString typeIcon(qint64 orderType);
    static DetailScreen detailScreen(qint64 orderType);
    // The tip of an order-list row: "积分已送" once the points were given, else the deposit status of an
    // applied-for order, else empty.
    static QString listTip(qint64 integralGivingStatus, qint64 bargainStatus);
};
