// The recharge page until the wallet screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_recharge =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Recharge"), QStringLiteral("QpRechargeMainViewController"), QStringLiteral("充值"));
