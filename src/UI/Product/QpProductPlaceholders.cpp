// The product list, detail and application-success page until the product screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_product_list =
    QpPlaceholderViewController::registerScreen(QStringLiteral("ProductStoryboard"), QStringLiteral("QpProductListViewController"), QStringLiteral("商品"));
static const bool qp_registered_product_detail =
    QpPlaceholderViewController::registerScreen(QStringLiteral("ProductStoryboard"), QStringLiteral("QpProductDetailViewController"), QStringLiteral("商品详情"));
static const bool qp_registered_nostand_success = QpPlaceholderViewController::registerScreen(
    QStringLiteral("ProductStoryboard"), QStringLiteral("QpNostandProductCreateSuccessViewController"), QStringLiteral("申请成功"));
