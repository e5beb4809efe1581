// The screen of this storyboard that is not built yet: the order confirmation of a standard product
// (given `orderGroup`).
#include "QpPlaceholderViewController.h"

static const bool qp_registered_order_confirm = QpPlaceholderViewController::registerScreen(
    QStringLiteral("ProductStoryboard"), QStringLiteral("QpOrderConfirmViewController"), QStringLiteral("确认订单"));
