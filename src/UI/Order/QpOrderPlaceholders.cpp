// The order screens until they are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_order_list = QpPlaceholderViewController::registerScreen(
    QStringLiteral("QpOrderStoryboard"), QStringLiteral("QpOrderListViewController"), QStringLiteral("我的订单"));
static const bool qp_registered_recharge_order_detail = QpPlaceholderViewController::registerScreen(
    QStringLiteral("OrderDetailStoryboard"), QStringLiteral("QpRechargeOrderDetailViewController"), QStringLiteral("转充详情"));
