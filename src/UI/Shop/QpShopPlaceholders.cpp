// The store list and detail until the store screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_shop_list =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Shop"), QStringLiteral("QpShopListViewController"), QStringLiteral("门店"));
