/*
 * Fills the recharge order detail screen from the loaded order group. On load it adds the merchant
 * voucher row and a delete footer button. processStatusView then picks the status text, the trade
 * lines and the footer position from the order status, and fills the notice, card, price, phone
 * and payment parts. showCard words its three card lines for either a member card or a phone
 * recharge.
 */
#include "QpRechargeOrderDetailViewController.h"
#include "QpLabel.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpRechargeOrderDetailViewController, QpStoryboards::OrderDetail);

QpRechargeOrderDetailViewController::QpRechargeOrderDetailViewController(QWidget* parent)
    : QpTopUpDetailBaseViewController(parent) {
    setObjectName(QpScreens::RechargeOrderDetail.nameString());
}

void QpRechargeOrderDetailViewController::viewDidLoad() {
    QpTopUpDetailBaseViewController::viewDidLoad();
    addMerchantVoucherRow();
    addFooterButton(1001, kDeleteTitle, 1);
}

bool QpRechargeOrderDetailViewController::isMemberCard() const {
    return orderItem()->orderType.toLongLong() == kMemberCardType;
}

void QpRechargeOrderDetailViewController::processStatusView() {
    initButtonAction();
    revealPage();
    const auto& group = *orderGroup();
    const QString tradeType = isMemberCard() ? u"会员卡充值"_s : u"话费充值"_s;
    const QString applied = u"申请时间："_s + group.order->orderTime.toString();
    switch (group.order->orderStatus.toLongLong()) {
    // Statuses 8, 100 and 101 are ended recharges: 8 reads as completed, 100 and 101 as refunded.
    // They add the completion time and bring the footer into view.
    case 8:
    case 100:
    case 101: {
        const bool done = group.order->orderStatus.toLongLong() == 8;
        setStatusText(done ? u"已完成"_s : u"已退款"_s);
        setTradeLines({u"交易类型："_s + tradeType, applied, u"完成时间："_s + group.order->handleTime.toString()});
        setFooterTobottom(0);
        break;
    }
    // Every other status, unknown ones included, is shown as still recharging.
    default:
        setStatusText(u"充值中"_s);
        setTradeLines({u"交易类型："_s + tradeType, applied});
        setFooterTobottom(kBarOutOfView);   // no deletion while the recharge runs
        break;
    }
    setNotice(group.rechargeInfo->prompt.toString());
    showCard();
    showRechargePrice();
    showPhone();
    showPayBox();
}

void QpRechargeOrderDetailViewController::showCard() {
    const auto& info = orderGroup()->rechargeInfo;
    const bool card = isMemberCard();
    setCardName(info->memberCardName.toString());
    // A phone recharge shows the number beside the name; a member card does not.
    setCardNumberBesideName(!card);
    cardPart(1002)->setText(card ? u"卡    号："_s + info->memberNo.toString()
                                 : u"手机号码："_s + info->memberPhoneNo.toString());
    cardPart(1003)->setText(u"对方账户："_s + orderGroup()->order->merchantName.toString());
    cardPart(1004)->setText(card ? u"持 卡 人："_s + info->memberName.toString()
                                 : u"姓       名："_s + info->memberName.toString());
}
