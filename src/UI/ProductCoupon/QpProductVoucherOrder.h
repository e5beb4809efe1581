#pragma once
#include <QString>
#include <optional>

class QpNavigationController;

// The order a claimed product voucher made, as the voucher result pages open it.
namespace QpProductVoucherOrder {
// The order id as a 64-bit whole number (digits only, at most one leading sign); nothing for any other text.
std::optional<qint64> orderNumber(const QString& orderId);
// Pushes the standard order detail of that order (a new order record holding only its id); false, and
// nothing opens, when the id is not a whole number.
bool open(QpNavigationController* stack, const QString& orderId, bool animated);
}  // namespace QpProductVoucherOrder
