/*
 * Shows the result of a gift card claim. The headline depends on whether the card was claimed
 * earlier, then come the amount with its unit and the server's message. The labels are filled
 * once, in viewDidLoad, so isUsed, displayAmount, displayUnit and msg must be set before the view
 * loads. One button replaces this page with the product list on the selected tab's stack. The
 * other switches to the home tab.
 */
#include "QpGiftTradeSuccessViewController.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpResultCard.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpGiftTradeSuccessViewController, QpStoryboards::GiftCard);

QpGiftTradeSuccessViewController::QpGiftTradeSuccessViewController(QWidget* parent) : QpBaseViewController(parent) {}

void QpGiftTradeSuccessViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    const QpResultCard card = QpResultCard::buildWithValue(this, u"去逛逛"_s, u"返回首页"_s);
    m_tipLable = card.headline;
    m_priceLable = card.value;
    m_messageLable = card.text;
    m_shoppingButton = card.button;
    m_homeButton = card.secondButton;
    // isUsed true means the card was claimed earlier, and it only changes this headline.
    m_tipLable->setText(m_isUsed ? u"已领取"_s : u"领取成功"_s);
    // Amount and unit are joined as the gift card page joins them, for example "50" and "元" giving
    // "50元".
    m_priceLable->setText(m_displayAmount + m_displayUnit);
    m_messageLable->setText(m_msg);
    QPointer<QpGiftTradeSuccessViewController> self(this);
    // Both handlers hold a guarded pointer, so a tap after the page is gone does nothing.
    handleControlEvent(m_shoppingButton, QpControlEvent::TouchUpInside, [self]() {
        if (self) self->gotoRovozu();
    });
    handleControlEvent(m_homeButton, QpControlEvent::TouchUpInside, [self]() {
        if (self) self->backtoHome();
    });
}

// The title is the same for a card claimed before; the more menu's home entry is the shared default.
void QpGiftTradeSuccessViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"领取成功"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems::empty(),
                       {QpNaviItemCode::More});
}

// Like the gift card page's replacement, but the product list is pushed with animation. This page
// is popped only when it is on top.
void QpGiftTradeSuccessViewController::gotoRovozu() {
    QpNavigationController* nav = QpSelectedTabStack(this);
    QpNavigationController* own = navigationController();
    if (own && own->topViewController() == this) own->popViewController(false);
    QpPushScreen(nav, QpScreens::ProductList, {}, true);
}

void QpGiftTradeSuccessViewController::backtoHome() { QpRootFrame::toHomeTab(); }
