// The home search until the search screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_home_search =
    QpPlaceholderViewController::registerScreen(QStringLiteral("MainPage"), QStringLiteral("QpHomeSearchViewController"), QStringLiteral("搜索"));
