// The profile tab's screens that are not built yet, and the message centre.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_messages =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Message"), QStringLiteral("QpMessageMainViewController"), QStringLiteral("消息中心"));
static const bool qp_registered_user =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Mine"), QStringLiteral("QpMineUserViewController"), QStringLiteral("个人资料"));
static const bool qp_registered_secure =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Mine"), QStringLiteral("QpMineSecureViewController"), QStringLiteral("账户安全"));
static const bool qp_registered_help =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Mine"), QStringLiteral("QpMineHelpViewController"), QStringLiteral("帮助中心"));
static const bool qp_registered_merge =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Mine"), QStringLiteral("QpAccountMergeViewController"), QStringLiteral("账户合并"));
static const bool qp_registered_setting =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Mine"), QStringLiteral("QpMineSettingViewController"), QStringLiteral("设置"));
static const bool qp_registered_favorite =
    QpPlaceholderViewController::registerScreen(QStringLiteral("Favorite"), QStringLiteral("FavoriteViewController"), QStringLiteral("我的收藏"));
