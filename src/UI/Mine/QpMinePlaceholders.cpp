// The profile tab's screens that are not built yet, and the message centre.
#include "QpPlaceholderViewController.h"

using namespace Qt::StringLiterals;

static const bool qp_registered_messages =
    QpPlaceholderViewController::registerScreen(QpScreens::MessageMain, u"消息中心"_s);
static const bool qp_registered_merge =
    QpPlaceholderViewController::registerScreen(QpScreens::AccountMerge, u"账户合并"_s);
static const bool qp_registered_favorite =
    QpPlaceholderViewController::registerScreen(QpScreens::Favorite, u"我的收藏"_s);
