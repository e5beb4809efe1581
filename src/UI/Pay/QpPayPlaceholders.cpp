// Payment screens that are opened by name but not built yet: the payment of an order (opened by the
// order details with `serviceFor` 1 or 4) and the deposit payment of a non-standard order.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_new_pay = QpPlaceholderViewController::registerScreen(QpScreens::NewPay, QStringLiteral("支付订单"));
static const bool qp_registered_nostand_pay = QpPlaceholderViewController::registerScreen(QpScreens::NewNostandPay, QStringLiteral("向商户付款"));
