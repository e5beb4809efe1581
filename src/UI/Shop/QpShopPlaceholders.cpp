// The store list and detail until the store screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_shop_detail =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Shop"), QStringLiteral("QpShopDetailViewController"), QStringLiteral("门店详情"));
