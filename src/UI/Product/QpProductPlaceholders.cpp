// The product page until it is built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_product_detail =
    QpPlaceholderViewController::registerScreen(QStringLiteral("ProductStoryboard"), QStringLiteral("QpProductDetailViewController"), QStringLiteral("商品详情"));
