// Payment screens that are opened by name but not built yet: the payment of an order (opened by the
// order details with `serviceFor` 1 or 4) and the deposit payment of a non-standard order.
#include "QpPlaceholderViewController.h"

using namespace Qt::StringLiterals;

static const bool qp_registered_new_pay = QpPlaceholderViewController::registerScreen(QpScreens::NewPay, u"支付订单"_s);
static const bool qp_registered_nostand_pay = QpPlaceholderViewController::registerScreen(QpScreens::NewNostandPay, u"向商户付款"_s);
