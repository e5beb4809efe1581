// The profile tab's screens that are not built yet, and the message centre.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_messages =
    QpPlaceholderViewController::registerScreen(QpScreens::MessageMain, QStringLiteral("消息中心"));
static const bool qp_registered_user =
    QpPlaceholderViewController::registerScreen(QpScreens::MineUser, QStringLiteral("个人资料"));
static const bool qp_registered_secure =
    QpPlaceholderViewController::registerScreen(QpScreens::MineSecure, QStringLiteral("账户安全"));
static const bool qp_registered_help =
    QpPlaceholderViewController::registerScreen(QpScreens::MineHelp, QStringLiteral("帮助中心"));
static const bool qp_registered_merge =
    QpPlaceholderViewController::registerScreen(QpScreens::AccountMerge, QStringLiteral("账户合并"));
static const bool qp_registered_setting =
    QpPlaceholderViewController::registerScreen(QpScreens::MineSetting, QStringLiteral("设置"));
static const bool qp_registered_favorite =
    QpPlaceholderViewController::registerScreen(QpScreens::Favorite, QStringLiteral("我的收藏"));
