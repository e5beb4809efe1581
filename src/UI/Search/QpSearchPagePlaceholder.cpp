// The search page (opened by the product and store lists with themselves as delegate) until the search
// screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_search_page =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Search"), QStringLiteral("QpSearchViewController"), QStringLiteral("搜索"));
