// The screens of this storyboard that are not built yet: the buyer form of a non-standard product (given
// `orderGroup`) and the application-success page.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_apply_info = QpPlaceholderViewController::registerScreen(
    QStringLiteral("ProductStoryboard"), QStringLiteral("QpProductApplyInfoViewController"), QStringLiteral("填写申购信息"));
static const bool qp_registered_nostand_success = QpPlaceholderViewController::registerScreen(
    QStringLiteral("ProductStoryboard"), QStringLiteral("QpNostandProductCreateSuccessViewController"), QStringLiteral("申请成功"));
