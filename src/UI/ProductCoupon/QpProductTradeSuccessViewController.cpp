/*
 * Registers the result page shown once a claim goes through. Its bar has no back item and a More
 * item whose events the closure returns false for. Its order button swaps this page for the
 * voucher's order.
 */
#include "QpProductTradeSuccessViewController.h"
#include "QpNavigationController.h"
#include "QpProductVoucherOrder.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"

#include <QPointer>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpProductTradeSuccessViewController, QpStoryboards::ProductCoupon);

QpProductTradeSuccessViewController::QpProductTradeSuccessViewController(QWidget* parent)
    : QpProductVoucherResultPage(u"领取成功"_s, parent) {
    setObjectName(QpScreens::ProductTradeSuccess.nameString());
}

void QpProductTradeSuccessViewController::viewWillAppear(bool animated) {
    QpProductVoucherResultPage::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"领取成功"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems::empty(),
                       {QpNaviItemCode::More}, [](unsigned, int) { return false; });
}

void QpProductTradeSuccessViewController::orderClick() {
    // The stack is kept first: once popped this page has none, and it is deleted soon after.
    QPointer<QpNavigationController> stack(navigationController());
    // A non-numeric id is rejected before the pop, so the page is never removed without its
    // replacement.
    if (!stack || !QpProductVoucherOrder::orderNumber(orderId())) return;
    // The id is copied out because the page may be gone once it has been popped.
    const QString order = orderId();
    stack->popViewController(false);
    QpProductVoucherOrder::open(stack, order, false);
}
