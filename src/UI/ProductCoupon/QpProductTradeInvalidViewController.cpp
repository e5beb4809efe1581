/*
 * Registers the invalid-code error page, which is the shared error page with the headline "该券码无效"
 * and its own screen name.
 */
#include "QpProductTradeInvalidViewController.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpProductTradeInvalidViewController, QpStoryboards::ProductCoupon);

QpProductTradeInvalidViewController::QpProductTradeInvalidViewController(QWidget* parent)
    : QpProductTradeErrorPage(u"该券码无效"_s, parent) {
    setObjectName(QpScreens::ProductTradeInvalid.nameString());
}
