/*
 * Registers the failed-claim error page, which is the shared error page with the headline "领取失败"
 * and its own screen name.
 */
#include "QpProductTradeFailViewController.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpProductTradeFailViewController, QpStoryboards::ProductCoupon);

QpProductTradeFailViewController::QpProductTradeFailViewController(QWidget* parent)
    : QpProductTradeErrorPage(u"领取失败"_s, parent) {
    setObjectName(QpScreens::ProductTradeFail.nameString());
}
