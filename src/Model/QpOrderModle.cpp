#include "QpOrderModle.h"

const QpModelClass& QpOrderModle::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpOrderModle>(
        "QpOrderModle", QpModelKeyPaths::Own,
        {
            qpProperty<&QpOrderModle::orderId>("orderId"),
            qpProperty<&QpOrderModle::merchantId>("merchantId"),
            qpProperty<&QpOrderModle::merchantName>("merchantName"),
            qpProperty<&QpOrderModle::orderStatus>("orderStatus"),
            qpProperty<&QpOrderModle::orderType>("orderType"),
            qpProperty<&QpOrderModle::intergralStatus>("intergralStatus"),
            qpProperty<&QpOrderModle::bargainStatus>("bargainStatus"),
            qpProperty<&QpOrderModle::bargain>("bargain"),
            qpProperty<&QpOrderModle::orderTitle>("orderTitle"),
            qpProperty<&QpOrderModle::orderTime>("orderTime"),
            qpProperty<&QpOrderModle::totalAmount>("totalAmount"),
            qpProperty<&QpOrderModle::discountAmount>("discountAmount"),
            qpProperty<&QpOrderModle::postType>("postType"),
            qpProperty<&QpOrderModle::message>("message"),
            qpProperty<&QpOrderModle::merchantMessage>("merchantMessage"),
            qpProperty<&QpOrderModle::receivStatus>("receivStatus"),
            qpProperty<&QpOrderModle::handleTime>("handleTime"),
            qpProperty<&QpOrderModle::deliverDate>("deliverDate"),
            qpProperty<&QpOrderModle::postMoney>("postMoney"),
            qpProperty<&QpOrderModle::receipt>("receipt"),
            qpProperty<&QpOrderModle::userFullName>("userFullName"),
            qpProperty<&QpOrderModle::userPhoneNo>("userPhoneNo"),
            qpProperty<&QpOrderModle::payments>("payments"),
            qpProperty<&QpOrderModle::orderOperate>("orderOperate"),
            qpProperty<&QpOrderModle::agreement>("agreement"),
            qpProperty<&QpOrderModle::memberCard>("memberCard"),
            qpProperty<&QpOrderModle::storeId>("storeId"),
            qpProperty<&QpOrderModle::storeName>("storeName"),
            qpProperty<&QpOrderModle::storeAddress>("storeAddress"),
            qpProperty<&QpOrderModle::offlinePayType>("offlinePayType"),
            qpProperty<&QpOrderModle::cardName>("cardName"),
            qpProperty<&QpOrderModle::cardNO>("cardNO"),
            qpProperty<&QpOrderModle::createTime>("createTime"),
            qpProperty<&QpOrderModle::status>("status"),
            qpProperty<&QpOrderModle::receiptNo>("receiptNo"),
            qpProperty<&QpOrderModle::integralGivingStatus>("integralGivingStatus"),
            qpProperty<&QpOrderModle::delFlag>("delFlag"),
            qpProperty<&QpOrderModle::display>("display"),
            qpProperty<&QpOrderModle::merchantTypeId>("merchantTypeId"),
            qpProperty<&QpOrderModle::isCashOnDelivery>("isCashOnDelivery"),
            qpProperty<&QpOrderModle::isPayOnline>("isPayOnline"),
            qpProperty<&QpOrderModle::payRemainingTime>("payRemainingTime"),
        });
    return cls;
}

QString QpOrderModle::statusText(qint64 orderStatus) {
    switch (orderStatus) {
    case 1:
        return QStringLiteral("待确认");
    case 2:
        return QStringLiteral("待付款");
    case 4:
        return QStringLiteral("已付款");
    case 5:
        return QStringLiteral("待发货");
    case 6:
        return QStringLiteral("待收货");
    case 7:
        return QStringLiteral("充值中");
    case 8:
        return QStringLiteral("已完成");
    case 100:
        return QStringLiteral("已取消");
    case 101:
        return QStringLiteral("已退款");
    case 102:
        return QStringLiteral("待退款");
    default:
        return QString();
    }
}

QString QpOrderModle::statusBadge(qint64 orderStatus) {
    switch (orderStatus) {
    case 2:
        return QStringLiteral("ic_orderzt_yellow");
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
        return QStringLiteral("ic_orderzt_blue");
    case 8:
        return QStringLiteral("ic_orderzt_green");
    case 100:
    case 101:
    case 102:
        return QStringLiteral("ic_orderzt_gray");
    default:
        return QString();
    }
}

QString QpOrderModle::typeIcon(qint64 orderType) {
    switch (orderType) {
    case 1:
    case 3:
    case 4:
        return QStringLiteral("ic_orderzt_zxsp");
    case 2:
        return QStringLiteral("ic_orderzt_sf");
    case 5:
        return QStringLiteral("ic_orderzt_zcvip");
    case 6:
        return QStringLiteral("ic_orderzt_zchf");
    case 7:
        return QStringLiteral("ic_order_shq");
    default:
        return QString();
    }
}

QpOrderModle::DetailScreen QpOrderModle::detailScreen(qint64 orderType) {
    switch (orderType) {
    case 1:
        return DetailScreen::Standard;
    case 2:
        return DetailScreen::Offline;
    case 4:
        return DetailScreen::NonStandard;
    case 5:
    case 6:
        return DetailScreen::Recharge;
    case 7:
        return DetailScreen::MerchantVoucher;
    default:
        return DetailScreen::None;
    }
}

QString QpOrderModle::listTip(qint64 integralGivingStatus, qint64 bargainStatus) {
    if (integralGivingStatus == 3)
        return QStringLiteral("积分已送");
    switch (bargainStatus) {
    case 2:
        return QStringLiteral("未付定金");
    case 3:
        return QStringLiteral("已付定金");
    case 4:
        return QStringLiteral("退还定金");
    case 5:
        return QStringLiteral("回收定金");
    default:
        return QString();
    }
}
