// The wallet's screens until they are built.
#include "QpPlaceholderViewController.h"

using namespace Qt::StringLiterals;

static const bool qp_registered_wallet =
    QpPlaceholderViewController::registerScreen(QpScreens::WalletMain, u"我的钱包"_s);
static const bool qp_registered_recharge =
    QpPlaceholderViewController::registerScreen(QpScreens::RechargeMain, u"充值"_s);
// The merchant-voucher recharge, opened from the merchant page and the voucher list, until it is built.
static const bool qp_registered_voucher_recharge = QpPlaceholderViewController::registerScreen(QpScreens::MerchantVoucherRecharge, u"充值"_s);
