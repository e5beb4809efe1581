/*
 * Declares the order record's JSON table and turns raw status and type codes into display values.
 * staticModelClass registers every field under a key of its own name, once, in a function-local
 * static. The static helpers take plain integers, so a caller passes the orderStatus, orderType,
 * integralGivingStatus or bargainStatus value itself. statusText and statusBadge cover exactly the
 * same status codes. typeIcon and detailScreen read the same type codes, but their tables differ:
 * type 3 gets an icon yet gives DetailScreen::None.
 */
#include "QpOrderModle.h"

using namespace Qt::StringLiterals;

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

// Codes 1, 2, 4 to 8 and 100 to 102 have text. Code 3, like any other unlisted code, falls to the
// default and gives an empty string.
QString QpOrderModle::statusText(qint64 orderStatus) {
    switch (orderStatus) {
    case 1:
        return u"待确认"_s;
    case 2:
        return u"待付款"_s;
    case 4:
        return u"已付款"_s;
    case 5:
        return u"待发货"_s;
    case 6:
        return u"待收货"_s;
    case 7:
        return u"充值中"_s;
    case 8:
        return u"已完成"_s;
    case 100:
        return u"已取消"_s;
    case 101:
        return u"已退款"_s;
    case 102:
        return u"待退款"_s;
    default:
        return QString();
    }
}

// Groups the status codes by colour: yellow for 2 alone, blue for 1 and 4 to 7, green for 8, and
// gray for 100 to 102. For example, 102 gives ic_orderzt_gray. Every code that statusText knows
// also has a badge here.
QString QpOrderModle::statusBadge(qint64 orderStatus) {
    switch (orderStatus) {
    case 2:
        return u"ic_orderzt_yellow"_s;
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
        return u"ic_orderzt_blue"_s;
    case 8:
        return u"ic_orderzt_green"_s;
    case 100:
    case 101:
    case 102:
        return u"ic_orderzt_gray"_s;
    default:
        return QString();
    }
}

// Types 1, 3 and 4 share one icon, while 2, 5, 6 and 7 each have their own. Type 7's image name
// starts with ic_order_ rather than ic_orderzt_.
QString QpOrderModle::typeIcon(qint64 orderType) {
    switch (orderType) {
    case 1:
    case 3:
    case 4:
        return u"ic_orderzt_zxsp"_s;
    case 2:
        return u"ic_orderzt_sf"_s;
    case 5:
        return u"ic_orderzt_zcvip"_s;
    case 6:
        return u"ic_orderzt_zchf"_s;
    case 7:
        return u"ic_order_shq"_s;
    default:
        return QString();
    }
}

// Types 5 and 6 both open the recharge screen, even though typeIcon gives them different icons.
// Type 3 and every unlisted code give DetailScreen::None.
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
    // The points check comes first, so it hides any deposit status. For example, (3, 2) gives
    // "积分已送" but (1, 2) gives "未付定金".
    if (integralGivingStatus == 3)
        return u"积分已送"_s;
    // Only deposit codes 2 to 5 have a tip; 0, 1 and any other code give an empty string.
    switch (bargainStatus) {
    case 2:
        return u"未付定金"_s;
    case 3:
        return u"已付定金"_s;
    case 4:
        return u"退还定金"_s;
    case 5:
        return u"回收定金"_s;
    default:
        return QString();
    }
}
