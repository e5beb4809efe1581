// The wallet's screens until they are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_wallet =
    QpPlaceholderViewController::registerScreen(QStringLiteral("wallet"), QStringLiteral("QpWalletMainViewController"), QStringLiteral("我的钱包"));
static const bool qp_registered_recharge =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Recharge"), QStringLiteral("QpRechargeMainViewController"), QStringLiteral("充值"));
