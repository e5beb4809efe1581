// The order detail screens until they are built.
#include "QpPlaceholderViewController.h"

// Runs once during static initialisation and registers two order detail screen names on
// OrderDetailStoryboard, each titled 订单详情. The result is true only if both registrations succeed.
static const bool qp_registered_order_details = [] {
    const QString board = QStringLiteral("OrderDetailStoryboard");
    bool ok = QpPlaceholderViewController::registerScreen(board, QStringLiteral("QpOfflineProductViewController"), QStringLiteral("订单详情"));
    ok &= QpPlaceholderViewController::registerScreen(board, QStringLiteral("QpNoStandardorderDeatilViewController"), QStringLiteral("订单详情"));
    return ok;
}();
