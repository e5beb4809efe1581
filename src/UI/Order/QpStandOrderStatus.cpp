/*
 * Derives the display state of a standard order's detail from its order group: the status text,
 * the amount, the information lines and the two action buttons. of() applies only to post types 1
 * (express) and 2 (pick-up). For either type it starts from a delete button and the invoice
 * amount, handles awaiting payment the same way for both, and then branches by delivery mode and
 * status. informationText builds the order-number line, then the set of time lines chosen by a
 * letter, and always ends with the payment and delivery modes.
 */
#include "QpStandOrderStatus.h"
#include "QpMoney.h"

using namespace Qt::StringLiterals;

namespace {
enum Status { AwaitingPayment = 2, AwaitingShipment = 5, AwaitingReceipt = 6, Cancelled = 100, Refunded = 101, AwaitingRefund = 102 };


// Builds a visible button with the given title and style. kHidden differs from a built button in
// its second flag and in having no title or style.
QpStandOrderStatus::Button button(const QString& title, int style) { return {false, true, title, style}; }
const QpStandOrderStatus::Button kHidden{false, false, QString(), 0};
const QString kPay = u"立即支付"_s;
const QString kCancel = u"取消订单"_s;
const QString kDelete = u"删除订单"_s;
const QString kReceive = u"确认收货"_s;
}  // namespace

QString QpStandOrderStatus::informationText(const QpModelOrderGroup& group, char key, bool pickUp) {
    const auto& order = group.order;
    const QString number = QString::number(order->orderId.toLongLong());
    const QString payWay = order->isCashOnDelivery ? u"货到付款"_s : u"在线支付"_s;
    const QString deliveryWay = pickUp ? u"自提"_s : u"快递"_s;
    const QString orderTime = order->orderTime.toString();
    const QString payTime = group.payInfo->paymentTime.toString();
    const QString handleTime = order->handleTime.toString();
    const QString deliverTime = order->deliverDate.toString();
    const QString doneTime = group.orderPost->handleTime.toString();
    // Receive status 5 is worded as automatic receipt by the system; any other value is worded as
    // receipt by the user.
    const QString receiptMode = order->receivStatus.toLongLong() == 5 ? u"系统自动收货"_s : u"用户收货"_s;
    QStringList lines{u"订单编号："_s + number};
    // Every letter adds the order time except C, D and E, which show the cancel or refund time
    // instead. Letters past J, such as K, fall to the default and get all four times.
    switch (key) {
    case 'A': lines << u"下单时间："_s + orderTime; break;
    case 'B': lines << u"下单时间："_s + orderTime << u"付款时间："_s + payTime; break;
    case 'C': lines << u"取消时间："_s + handleTime; break;
    case 'D': lines << u"退款时间："_s + handleTime; break;
    case 'E': lines << u"退款时间："_s + handleTime << u"付款时间：_"_s; break;
    case 'F': lines << u"下单时间："_s + orderTime << u"完成时间："_s + doneTime; break;
    case 'G': lines << u"下单时间："_s + orderTime << u"付款时间："_s + payTime << u"完成时间："_s + doneTime; break;
    case 'H': lines << u"下单时间："_s + orderTime << u"发货时间："_s + deliverTime; break;
    case 'I': lines << u"下单时间："_s + orderTime << u"付款时间："_s + payTime << u"发货时间："_s + deliverTime; break;
    case 'J':
        lines << u"下单时间："_s + orderTime << u"发货时间："_s + deliverTime
              << u"完成时间：%1(%2)"_s.arg(doneTime, receiptMode);
        break;
    default:
        lines << u"下单时间："_s + orderTime << u"付款时间："_s + payTime << u"发货时间："_s + deliverTime
              << u"完成时间：%1(%2)"_s.arg(doneTime, receiptMode);
        break;
    }
    lines << u"支付方式："_s + payWay << u"配送方式："_s + deliveryWay;
    return lines.join(u'\n');
}

QpStandOrderStatus QpStandOrderStatus::of(const QpModelOrderGroup& group) {
    QpStandOrderStatus s;
    const auto& order = group.order;
    const qint64 postType = order->postType.toLongLong();
    // Any other post type returns the state as default-constructed, without setting applies to
    // true.
    if (postType != 1 && postType != 2) return s;
    s.applies = true;
    const bool pickUp = postType == 2;
    const bool cod = order->isCashOnDelivery;
    const qint64 status = order->orderStatus.toLongLong();
    // The invoice amount is the default price. Awaiting payment swaps in the unpaid amount, and a
    // cancelled pick-up shows zero.
    const QString invoice = group.payInfo->invoiceMoney.money().toString();
    s.priceAmount = invoice;
    s.first = button(kDelete, 1);
    s.second = kHidden;
    auto info = [&](char key) { s.information = informationText(group, key, pickUp); };
    // Awaiting payment is settled before the split by delivery mode, so both modes get the pay and
    // cancel buttons.
    if (status == AwaitingPayment) {
        s.statusText = u"待付款"_s;
        info('A');
        s.priceAmount = group.payInfo->nopay.money().toString();
        s.first = button(kPay, 0);
        s.second = button(kCancel, 1);
        return s;
    }
    if (pickUp) {
        switch (status) {
        case AwaitingReceipt:
            s.statusText = u"待收货"_s;
            info(cod ? 'A' : 'B');
            // A pick-up awaiting collection shows no buttons and no button view, and it fills in
            // the pick-up code.
            s.first = s.second = kHidden;
            s.buttonViewShown = false;
            s.fillsPickUpCode = true;
            break;
        case Cancelled:
            s.statusText = u"已取消"_s;
            info('C');
            s.priceAmount = QpMoney::fromCents(0).toString();
            break;
        case Refunded:
            s.statusText = u"已退款"_s;
            // For refunds, cash-on-delivery pick-ups use set E and others use D. Elsewhere, cash
            // on delivery picks A over B or F over G, which drops the payment time.
            info(cod ? 'E' : 'D');
            s.fillsPickUpCode = true;
            break;
        case AwaitingRefund:
            s.statusText = u"待退款"_s;
            info(cod ? 'A' : 'B');
            s.fillsPickUpCode = true;
            break;
        // Any other status, unknown ones included, reads as completed for a pick-up and keeps the
        // delete button.
        default:
            s.statusText = u"已完成"_s;
            info(cod ? 'F' : 'G');
            s.fillsPickUpCode = true;
            break;
        }
        return s;
    }
    switch (status) {
    case AwaitingShipment:
        s.statusText = u"待发货"_s;
        info(cod ? 'A' : 'B');
        // Awaiting shipment marks both buttons unchanged, hides the bar and sets bottom to -49,
        // instead of choosing buttons.
        s.first.unchanged = s.second.unchanged = true;
        s.barShown = false;
        s.bottom = -49;
        break;
    case AwaitingReceipt:
        s.statusText = u"待收货"_s;
        info(cod ? 'H' : 'I');
        // Only awaiting receipt replaces the delete button with confirm receipt; the second button
        // stays hidden.
        s.first = button(kReceive, 0);
        break;
    case Cancelled: s.statusText = u"已取消"_s; info('C'); break;
    case Refunded: s.statusText = u"已退款"_s; info('D'); break;
    case AwaitingRefund: s.statusText = u"待退款"_s; info('A'); break;
    // Unknown statuses show as completed. Cash on delivery uses J, which leaves out the payment
    // time; others use K, which falls to the default set.
    default: s.statusText = u"已完成"_s; info(cod ? 'J' : 'K'); break;
    }
    return s;
}
