/*
 * Registers the result page shown for a product voucher that was claimed before, headlined
 * "该券已领取". Its order button opens the voucher's order on top of this page.
 */
#include "QpProductReTradeViewController.h"
#include "QpProductVoucherOrder.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpProductReTradeViewController, QpStoryboards::ProductCoupon);

QpProductReTradeViewController::QpProductReTradeViewController(QWidget* parent)
    : QpProductVoucherResultPage(u"该券已领取"_s, parent) {
    setObjectName(QpScreens::ProductReTrade.nameString());
}

void QpProductReTradeViewController::viewWillAppear(bool animated) {
    QpProductVoucherResultPage::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"详情"_s));
    setBackSwipe(QpBackSwipe::Standard);
}

// Nothing opens when orderId is not a whole number. The page stays under the order screen.
void QpProductReTradeViewController::orderClick() { QpProductVoucherOrder::open(navigationController(), orderId(), false); }
