// The message centre and the favourites until they are built.
#include "QpPlaceholderViewController.h"

using namespace Qt::StringLiterals;

static const bool qp_registered_messages =
    QpPlaceholderViewController::registerScreen(QpScreens::MessageMain, u"消息中心"_s);
static const bool qp_registered_favorite =
    QpPlaceholderViewController::registerScreen(QpScreens::Favorite, u"我的收藏"_s);
