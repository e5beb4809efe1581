// The charity list until the charity screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_charity_list =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Charity"), QStringLiteral("QpCharityListViewController"), QStringLiteral("公益"));
