// The profile tab and the message centre until the account screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_mine =
    QpPlaceholderViewController::registerNavigation(QStringLiteral("Mine"), QStringLiteral("mineNav"),
                                                    QStringLiteral("QpMineMainViewController"), QStringLiteral("我的"));
static const bool qp_registered_messages =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Message"), QStringLiteral("QpMessageMainViewController"), QStringLiteral("消息中心"));
