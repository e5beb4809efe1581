/*
 * Turns an order id text into a number and pushes the standard order detail screen with a fresh
 * order record that carries only that id. Both voucher result pages open orders through here.
 */
#include "QpProductVoucherOrder.h"
#include "QpModelRef.h"
#include "QpOrderModle.h"
#include "QpScreenLookup.h"
#include "QpScreens.h"

#include <QVariant>

using namespace Qt::StringLiterals;

std::optional<qint64> QpProductVoucherOrder::orderNumber(const QString& orderId) {
    bool ok = false;
    // Surrounding white space is dropped first, so " 42 " reads as 42. Empty text, any other
    // character, or a value too large for 64 bits fails.
    const qint64 number = orderId.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

bool QpProductVoucherOrder::open(QpNavigationController* stack, const QString& orderId, bool animated) {
    const std::optional<qint64> number = orderNumber(orderId);
    if (!number || !stack) return false;
    QpOrderModle order;
    order.orderId = QpNumber(*number);
    return QpPushScreen(stack, QpScreens::StandProductDetail, {{u"orderItem"_s, QVariant::fromValue(QpModelRef<QpOrderModle>(order))}},
                        animated) != nullptr;
}
