// The product voucher page, its result pages and the claim page until the product coupon screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_product_coupon_detail = QpPlaceholderViewController::registerScreen(QpScreens::ProductCouponDetail, QStringLiteral("商品券"));
static const bool qp_registered_product_trade_invalid = QpPlaceholderViewController::registerScreen(QpScreens::ProductTradeInvalid, QStringLiteral("详情"));
static const bool qp_registered_product_trade_fail = QpPlaceholderViewController::registerScreen(QpScreens::ProductTradeFail, QStringLiteral("详情"));
static const bool qp_registered_product_re_trade = QpPlaceholderViewController::registerScreen(QpScreens::ProductReTrade, QStringLiteral("详情"));
static const bool qp_registered_product_coupon = QpPlaceholderViewController::registerScreen(QpScreens::ProductCoupon, QStringLiteral("详情"));
