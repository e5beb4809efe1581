/*
 * Shows a fixed success card for a submitted application and a button that leads back to the
 * product. viewWillAppear sets a title with no back item and refuses the back swipe,
 * viewDidDisappear restores the standard swipe, and gestureRecognizerShouldBegin refuses edge
 * pans. backToProduct pops to a product page on the stack, or else replaces the top screen with a
 * new product page built from m_product.
 */
#include "QpNostandProductCreateSuccessViewController.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpResultCard.h"
#include "QpRootFrame.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpNostandProductCreateSuccessViewController, QpStoryboards::Product);

namespace {
}  // namespace

QpNostandProductCreateSuccessViewController::QpNostandProductCreateSuccessViewController(QWidget* parent)
    : QpBaseViewController(parent) {
    setObjectName(QpScreens::NostandProductCreateSuccess.nameString());
}

void QpNostandProductCreateSuccessViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // QpResultCard::build lays out the headline, text and button with the given button title; this
    // page only names and fills them.
    const QpResultCard card = QpResultCard::build(this, u"返回商品"_s);
    card.headline->setObjectName(u"headlineLable"_s);
    card.headline->setText(u"申购提交成功"_s);
    card.text->setObjectName(u"tipLable"_s);
    card.text->setText(u"您的申购信息已提交，商户将尽快与您联系，请保持电话畅通。"_s);
    card.text->setTextColor(QpPalette::kTextGrey);
    card.text->setNumberOfLines(0);
    m_back = card.button;
    m_back->setObjectName(u"backToProduct"_s);
    connect(m_back, &QpButton::clicked, this, [this] { backToProduct(); });
}

void QpNostandProductCreateSuccessViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // The handler returns false for every event, so nothing is intercepted here.
    setNavigationTitle(QpNaviTitle(u"申购成功"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems::empty(),
                       {QpNaviItemCode::More}, [](unsigned, int) { return false; });
    // Refused only while the page is shown; viewDidDisappear puts the standard swipe back.
    setBackSwipe(QpBackSwipe::Refused, this);
}

void QpNostandProductCreateSuccessViewController::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    setBackSwipe(QpBackSwipe::Standard);
}

bool QpNostandProductCreateSuccessViewController::gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer*) {
    return false;
}

void QpNostandProductCreateSuccessViewController::backToProduct() {
    // Popping to a product page already on the stack comes first; m_product is needed only when no
    // such page exists.
    if (QpPopToScreen(navigationController(), QpScreens::ProductDetail)) return;
    // With neither a product page on the stack nor a product, the button does nothing.
    if (!m_product) return;
    QpRootFrame* frame = QpRootFrame::current();
    // Uses the current root frame's controller, null when there is none, and passes productId and
    // productType as the model holds them.
    QpReplaceTopScreen(frame ? frame->getNavigationController() : nullptr, QpScreens::ProductDetail,
                       {{u"productId"_s, m_product->productId.json().toVariant()},
                        {u"productType"_s, m_product->productType.json().toVariant()}});
}
