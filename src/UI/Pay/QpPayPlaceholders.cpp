// The payment of an order (opened by the order details with `serviceFor` 1) until it is built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_new_pay = QpPlaceholderViewController::registerScreen(
    QStringLiteral("payStoryboard"), QStringLiteral("QpNewPayViewController"), QStringLiteral("支付订单"));
