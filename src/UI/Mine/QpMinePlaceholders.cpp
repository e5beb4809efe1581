// The profile tab and the message centre until the account screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_mine =
    QpPlaceholderViewController::registerNavigation(QStringLiteral("Mine"), QStringLiteral("mineNav"),
                                                    QStringLiteral("QpMineMainViewController"));
static const bool qp_registered_messages =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Message"), QStringLiteral("QpMessageMainViewController"));
