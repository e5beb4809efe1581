// The screens of this storyboard that are not built yet: the order confirmation of a standard product
// and the buyer form of a non-standard one (both given `orderGroup`), and the application-success page.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_order_confirm = QpPlaceholderViewController::registerScreen(
    QStringLiteral("ProductStoryboard"), QStringLiteral("QpOrderConfirmViewController"), QStringLiteral("确认订单"));
static const bool qp_registered_apply_info = QpPlaceholderViewController::registerScreen(
    QStringLiteral("ProductStoryboard"), QStringLiteral("QpProductApplyInfoViewController"), QStringLiteral("填写申购信息"));
static const bool qp_registered_nostand_success = QpPlaceholderViewController::registerScreen(
    QStringLiteral("ProductStoryboard"), QStringLiteral("QpNostandProductCreateSuccessViewController"), QStringLiteral("申请成功"));
