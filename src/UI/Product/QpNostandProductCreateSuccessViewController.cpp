#include "QpNostandProductCreateSuccessViewController.h"
#include "QpButton.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpRootFrame.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpNostandProductCreateSuccessViewController, "ProductStoryboard");

namespace {
const QString kProductDetail = u"QpProductDetailViewController"_s;
constexpr int kMarkSize = 48;
}  // namespace

QpNostandProductCreateSuccessViewController::QpNostandProductCreateSuccessViewController(QWidget* parent)
    : QpBaseViewController(parent) {
    setObjectName(u"QpNostandProductCreateSuccessViewController"_s);
}

void QpNostandProductCreateSuccessViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* card = new QWidget(this);
    QpPalette::fillBackground(card, QpPalette::kWhite);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide * 2, QpPalette::kMarginWide,
                               QpPalette::kMarginWide * 2);
    layout->setSpacing(QpPalette::kHudMargin);
    auto* mark = new QpLabel(card);
    mark->setPixmap(QpImages::pixmap(u"ic_selected_y"_s)
                        .scaled(kMarkSize, kMarkSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    mark->setTextAlignment(Qt::AlignCenter);
    auto* headline = new QpLabel(u"申购提交成功"_s, card);
    headline->setObjectName(u"headlineLable"_s);
    headline->setFontSize(QpPalette::kFontLargeTitle, true);
    headline->setTextColor(QpPalette::kTextDark);
    headline->setTextAlignment(Qt::AlignCenter);
    auto* tip = new QpLabel(u"您的申购信息已提交，商户将尽快与您联系，请保持电话畅通。"_s, card);
    tip->setObjectName(u"tipLable"_s);
    tip->setFontSize(QpPalette::kFontBody);
    tip->setTextColor(QpPalette::kTextGrey);
    tip->setTextAlignment(Qt::AlignCenter);
    tip->setNumberOfLines(0);
    m_back = new QpButton(u"返回商品"_s, card);
    m_back->setObjectName(u"backToProduct"_s);
    m_back->setFontSize(QpPalette::kFontCaption);
    m_back->setFixedHeight(QpPalette::kButtonRowHeight);
    m_back->setTitleColor(QpPalette::kTextOnAccent);
    m_back->setBackgroundColor(QpPalette::kBrandRed);
    connect(m_back, &QpButton::clicked, this, [this] { backToProduct(); });
    layout->addWidget(mark);
    layout->addWidget(headline);
    layout->addWidget(tip);
    layout->addSpacing(QpPalette::kMarginWide);
    layout->addWidget(m_back);
    outer->addWidget(card);
    outer->addStretch();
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
