// The wallet's screens until they are built.
#include "QpPlaceholderViewController.h"

using namespace Qt::StringLiterals;

// The merchant-voucher history, opened from the merchant page, until it is built.
static const bool qp_registered_voucher_history = QpPlaceholderViewController::registerScreen(QpScreens::MerchantVoucherHistory, u"商户券历史"_s);
// The company cards and the merchant vouchers, opened from the wallet, until they are built.
static const bool qp_registered_company_cards = QpPlaceholderViewController::registerScreen(QpScreens::MainCompanyCard, u"企业卡券"_s);
static const bool qp_registered_voucher_list = QpPlaceholderViewController::registerScreen(QpScreens::MerchantVoucherList, u"商户卡券"_s);
