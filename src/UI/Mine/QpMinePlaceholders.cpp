// The profile tab's screens that are not built yet.
#include "QpPlaceholderViewController.h"

using namespace Qt::StringLiterals;

// Each call runs once, when its static bool is initialised at namespace scope, and the bool only
// holds the call's result. Each one pairs a screen key with the Chinese title string handed to the
// placeholder.
static const bool qp_registered_user =
    QpPlaceholderViewController::registerScreen(QpScreens::MineUser, u"个人资料"_s);
static const bool qp_registered_secure =
    QpPlaceholderViewController::registerScreen(QpScreens::MineSecure, u"账户安全"_s);
static const bool qp_registered_help =
    QpPlaceholderViewController::registerScreen(QpScreens::MineHelp, u"帮助中心"_s);
static const bool qp_registered_merge =
    QpPlaceholderViewController::registerScreen(QpScreens::AccountMerge, u"账户合并"_s);
static const bool qp_registered_setting =
    QpPlaceholderViewController::registerScreen(QpScreens::MineSetting, u"设置"_s);
