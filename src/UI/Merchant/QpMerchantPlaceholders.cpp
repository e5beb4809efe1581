// The merchant detail until its screen is built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_merchant_detail =
    QpPlaceholderViewController::registerScreen(QStringLiteral("QpMerchant"), QStringLiteral("QpMerchantDetailViewController"), QStringLiteral("商户详情"));
