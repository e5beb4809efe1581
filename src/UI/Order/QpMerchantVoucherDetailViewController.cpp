/*
 * Shows a merchant-voucher top-up order on the shared top-up detail page. viewDidLoad adds three
 * footer buttons tagged 1001 to 1003 and hides card parts 1002 and 1004. processStatusView reads
 * the loaded order group and sets the countdown, the buttons, the status and trade lines through
 * showStatus, then the card and the amounts. footerAction and processOwnAction handle cancel and
 * pay again here and hand every other tag or title back to the base class.
 */
#include "QpMerchantVoucherDetailViewController.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpLabel.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMerchantVoucherDetailViewController, QpStoryboards::OrderDetail);

namespace {
// Only this status shows the countdown and the cancel and pay-again buttons.
constexpr qint64 kAwaitingPayment = 2;
const QString kTradeType = u"交易类型：商户券在线充值"_s;
}  // namespace

QpMerchantVoucherDetailViewController::QpMerchantVoucherDetailViewController(QWidget* parent)
    : QpTopUpDetailBaseViewController(parent) {
    setObjectName(QpScreens::MerchantVoucherDetail.nameString());
}

void QpMerchantVoucherDetailViewController::viewDidLoad() {
    QpTopUpDetailBaseViewController::viewDidLoad();
    // footerAction switches on these tags. The third argument is 1 for delete and cancel and 0 for
    // pay again.
    addFooterButton(1001, kDeleteTitle, 1);
    addFooterButton(1002, kCancelTitle, 1);
    addFooterButton(1003, kPayAgainTitle, 0);
    // The card box names the purchase and the merchant only.
    cardPart(1002)->hide();
    cardPart(1004)->hide();
}

void QpMerchantVoucherDetailViewController::footerAction(int tag) {
    switch (tag) {
    case 1002: cancelOrder(); break;   // at once, without asking
    case 1003: payAgain(); break;
    // Tag 1001 (delete) and any unknown tag go to the base class.
    default: QpTopUpDetailBaseViewController::footerAction(tag); break;
    }
}

bool QpMerchantVoucherDetailViewController::processOwnAction(const QString& title) {
    // Returning false lets the caller handle any other title.
    if (title != kPayAgainTitle) return false;
    payAgain();
    return true;
}

void QpMerchantVoucherDetailViewController::payAgain() {
    // With no order group loaded there is nothing to pass to the payment screen.
    if (!hasOrder()) return;
    openScreen(QpScreens::NewPay,
               {{u"serviceFor"_s, kPayService}, {u"orderGroup"_s, QVariant::fromValue(orderGroup())}}, false);
}

void QpMerchantVoucherDetailViewController::processStatusView() {
    initButtonAction();
    const auto& group = *orderGroup();
    const qint64 status = group.order->orderStatus.toLongLong();
    // It is hidden first so that only the awaiting-payment case in showStatus shows it again.
    countdownLabel()->hide();
    footerButton(1002)->setVisible(status == kAwaitingPayment);
    footerButton(1003)->setVisible(status == kAwaitingPayment);
    revealPage();
    if (showStatus(status)) {
        const QString prompt = group.rechargeInfo->prompt.toString();
        // A blank prompt clears the notice instead of showing the blank text.
        setNotice(QpIsBlank(prompt) ? QString() : prompt);
    }
    setCardName(group.order->orderTitle.toString());
    cardPart(1003)->setText(u"对方账户："_s + group.order->merchantName.toString());
    showRechargePrice();
    showPhone();
    showPayBox();
}

bool QpMerchantVoucherDetailViewController::showStatus(qint64 status) {
    const auto& order = orderGroup()->order;
    const QString applied = u"申请时间："_s + order->orderTime.toString();
    const QString handled = order->handleTime.toString();
    switch (status) {
    // Completed (8) and refunded (101) share the same trade lines, with handleTime as the
    // completion time. Only the status text differs.
    case 8:
    case 101:
        setStatusText(status == 8 ? u"已完成"_s : u"已退款"_s);
        setTradeLines({kTradeType, applied, u"完成时间："_s + handled});
        setFooterTobottom(0);
        return true;
    case 100:
        setStatusText(u"已取消"_s);
        setTradeLines({kTradeType, applied, u"取消时间："_s + handled});
        setFooterTobottom(0);
        return true;
    case 102:
        setStatusText(u"待退款"_s);
        setTradeLines({kTradeType, applied});
        setFooterTobottom(kBarOutOfView);
        return true;
    case kAwaitingPayment:
        setStatusText(u"待付款"_s);
        countdownLabel()->show();
        updateleftTime();
        setTradeLines({kTradeType, applied});
        setFooterTobottom(0);
        return true;
    default:
        return false;   // status, trade lines, notice and bar stay as they were
    }
}
