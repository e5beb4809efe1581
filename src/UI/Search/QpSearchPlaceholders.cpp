// The search page the product list opens from its search box (with the list as its delegate) until
// the search screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_search =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Search"), QStringLiteral("QpSearchViewController"), QStringLiteral("搜索"));
