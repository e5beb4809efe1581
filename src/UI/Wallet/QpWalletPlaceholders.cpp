// The wallet's screens until they are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_wallet =
    QpPlaceholderViewController::registerScreen(QpScreens::WalletMain, QStringLiteral("我的钱包"));
static const bool qp_registered_recharge =
    QpPlaceholderViewController::registerScreen(QpScreens::RechargeMain, QStringLiteral("充值"));
// The merchant-voucher history and recharge, opened from the merchant page, until they are built.
static const bool qp_registered_voucher_history = QpPlaceholderViewController::registerScreen(QpScreens::MerchantVoucherHistory, QStringLiteral("商户券历史"));
static const bool qp_registered_voucher_recharge = QpPlaceholderViewController::registerScreen(QpScreens::MerchantVoucherRecharge, QStringLiteral("充值"));
