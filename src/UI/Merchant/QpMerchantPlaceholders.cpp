// The merchant list and detail until the merchant screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_merchant_list =
    QpPlaceholderViewController::registerScreen(QStringLiteral("QpMerchant"), QStringLiteral("QpMerchantListViewController"), QStringLiteral("商户"));
static const bool qp_registered_merchant_detail =
    QpPlaceholderViewController::registerScreen(QStringLiteral("QpMerchant"), QStringLiteral("QpMerchantDetailViewController"), QStringLiteral("商户详情"));
