// The product voucher page, its result pages and the claim page until the product coupon screens are built.
#include "QpPlaceholderViewController.h"

using namespace Qt::StringLiterals;

static const bool qp_registered_product_coupon_detail = QpPlaceholderViewController::registerScreen(QpScreens::ProductCouponDetail, u"商品券"_s);
static const bool qp_registered_product_trade_invalid = QpPlaceholderViewController::registerScreen(QpScreens::ProductTradeInvalid, u"详情"_s);
static const bool qp_registered_product_trade_fail = QpPlaceholderViewController::registerScreen(QpScreens::ProductTradeFail, u"详情"_s);
static const bool qp_registered_product_re_trade = QpPlaceholderViewController::registerScreen(QpScreens::ProductReTrade, u"详情"_s);
static const bool qp_registered_product_coupon = QpPlaceholderViewController::registerScreen(QpScreens::ProductCoupon, u"详情"_s);
static const bool qp_registered_product_trade_success = QpPlaceholderViewController::registerScreen(QpScreens::ProductTradeSuccess, u"领取成功"_s);
