// The charity list and my donations until the charity screens are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_charity_list =
    QpPlaceholderViewController::registerScreen(QpScreens::CharityList, QStringLiteral("公益"));
static const bool qp_registered_charity_my_list = QpPlaceholderViewController::registerScreen(QpScreens::CharityMyList, QStringLiteral("我的捐赠"));
