// The product voucher page and its two error pages until the product coupon screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_product_coupon_detail = QpPlaceholderViewController::registerScreen(
    QStringLiteral("ProductCouponStoryboard"), QStringLiteral("QpProductCouponDetailViewController"), QStringLiteral("商品券"));
static const bool qp_registered_product_trade_invalid = QpPlaceholderViewController::registerScreen(
    QStringLiteral("ProductCouponStoryboard"), QStringLiteral("QpProductTradeInvalidViewController"), QStringLiteral("详情"));
static const bool qp_registered_product_trade_fail = QpPlaceholderViewController::registerScreen(
    QStringLiteral("ProductCouponStoryboard"), QStringLiteral("QpProductTradeFailViewController"), QStringLiteral("详情"));
