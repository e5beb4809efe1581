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

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpNostandProductCreateSuccessViewController, "ProductStoryboard");

namespace {
const QString kProductDetail = u"QpProductDetailViewController"_s;
}  // namespace

QpNostandProductCreateSuccessViewController::QpNostandProductCreateSuccessViewController(QWidget* parent)
    : QpBaseViewController(parent) {
    setObjectName(u"QpNostandProductCreateSuccessViewController"_s);
}

void QpNostandProductCreateSuccessViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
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
    setNavigationTitle(QpNaviTitle(u"申购成功"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems::empty(),
                       {QpNaviItemCode::More}, [](unsigned, int) { return false; });
    setSwipeBack(false);
}

void QpNostandProductCreateSuccessViewController::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    setSwipeBack(true);
}

bool QpNostandProductCreateSuccessViewController::gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer*) {
    return false;
}

// Off while the page is shown, the page being the gesture's delegate; on again when it goes, with the
// delegate the stack had before (the home page asks first on its stack).
void QpNostandProductCreateSuccessViewController::setSwipeBack(bool enabled) {
    if (!enabled) m_swipeStack = navigationController();
    QpScreenEdgePanGestureRecognizer* gesture = m_swipeStack ? m_swipeStack->interactivePopGestureRecognizer() : nullptr;
    if (!gesture) return;
    if (enabled) {
        if (gesture->delegate() == this) gesture->setDelegate(m_swipeDelegateBefore.get());
    } else if (gesture->delegate() != this) {
        m_swipeDelegateBefore.set(gesture->delegate());
        gesture->setDelegate(this);
    }
    gesture->setEnabled(enabled);
}

void QpNostandProductCreateSuccessViewController::backToProduct() {
    if (QpPopToScreen(navigationController(), kProductDetail)) return;
    if (!m_product) return;
    QpRootFrame* frame = QpRootFrame::current();
    QpNavigationController* nav = frame ? frame->getNavigationController() : nullptr;
    if (!nav) return;
    QpViewController* page = QpScreenRegistry::instantiate(u"ProductStoryboard"_s, kProductDetail);
    if (!page) return;
    QpSetScreenInputs(page, {{u"productId"_s, m_product->productId.json().toVariant()},
                             {u"productType"_s, m_product->productType.json().toVariant()}});
    nav->popViewController(false);
    nav->pushViewController(page, true);
}
