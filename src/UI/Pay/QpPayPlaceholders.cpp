// The payment screen until it is built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_pay =
    QpPlaceholderViewController::registerScreen(QStringLiteral("payStoryboard"), QStringLiteral("QpPayViewController"), QStringLiteral("支付"));
