// The charity list and my donations until the charity screens are built.
#include "QpPlaceholderViewController.h"

using namespace Qt::StringLiterals;

static const bool qp_registered_charity_list =
    QpPlaceholderViewController::registerScreen(QpScreens::CharityList, u"公益"_s);
static const bool qp_registered_charity_my_list = QpPlaceholderViewController::registerScreen(QpScreens::CharityMyList, u"我的捐赠"_s);
