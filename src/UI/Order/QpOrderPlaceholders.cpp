// The order screens until they are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_order_list = QpPlaceholderViewController::registerScreen(
    QStringLiteral("QpOrderStoryboard"), QStringLiteral("QpOrderListViewController"), QStringLiteral("我的订单"));
