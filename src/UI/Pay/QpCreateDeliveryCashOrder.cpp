#include "QpCreateDeliveryCashOrder.h"
#include "QpButton.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpPayOrderList.h"
#include "QpRootFrame.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenRegistry.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCreateDeliveryCashOrder, "ProductStoryboard");

namespace {
constexpr int kAmountLeadLength = 5;   // "支付总额：" / "应付总额："

QFont fontOf(qreal points) {
    QFont font = QpPalette::applicationFont();
    font.setPointSizeF(points);
    return font;
}
}  // namespace

QpCreateDeliveryCashOrder::QpCreateDeliveryCashOrder(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(u"QpCreateDeliveryCashOrder"_s);
}

void QpCreateDeliveryCashOrder::viewDidLoad() {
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
    mark->setPixmap(QpImages::pixmap(u"ic_selected_y"_s).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    mark->setTextAlignment(Qt::AlignCenter);
    m_tip = new QpLabel(card);
    m_tip->setObjectName(u"tipLable"_s);
    m_tip->setFontSize(QpPalette::kFontLargeTitle, true);
    m_tip->setTextColor(QpPalette::kTextDark);
    m_tip->setTextAlignment(Qt::AlignCenter);
    m_money = new QpLabel(card);
    m_money->setObjectName(u"monyLable"_s);
    m_money->setFontSize(QpPalette::kFontBody);
    m_money->setTextAlignment(Qt::AlignCenter);
    m_orderList = new QpButton(u"查看订单"_s, card);
    m_orderList->setObjectName(u"orderListClick"_s);
    m_orderList->setFontSize(QpPalette::kFontCaption);
    m_orderList->setFixedHeight(QpPalette::kButtonRowHeight);
    m_orderList->setTitleColor(QpPalette::kTextOnAccent);
    m_orderList->setBackgroundColor(QpPalette::kBrandRed);
    connect(m_orderList, &QpButton::clicked, this, [this] { orderListClick(); });
    layout->addWidget(mark);
    layout->addWidget(m_tip);
    layout->addWidget(m_money);
    layout->addSpacing(QpPalette::kMarginWide);
    layout->addWidget(m_orderList);
    outer->addWidget(card);
    outer->addStretch();
}

void QpCreateDeliveryCashOrder::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    QString title, amount, tip;
    if (m_successType == 1) {
        title = u"支付成功"_s;
        amount = u"支付总额：%1"_s;
        tip = u"交易成功"_s;
    } else if (m_successType == 0) {
        title = u"交易成功"_s;
        amount = u"应付总额：%1"_s;
        tip = u"订单已提交"_s;
    }
    if (!title.isEmpty()) {
        setLableString(m_money, amount.arg(QpMoney::fromNumber(m_payMoney).toString()), QpPalette::kTextDark,
                       kAmountLeadLength, fontOf(QpPalette::kFontBody), QpPalette::kBrandRed, fontOf(QpPalette::kFontBody));
        m_tip->setText(tip);
        setNaviMoreItems({QpNaviMoreCode::Home});
        setNavigationTitle(QpNaviTitle(title), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems::empty(),
                           {QpNaviItemCode::More}, [](unsigned, int) { return false; });
    }
    setSwipeBack(false);
}

void QpCreateDeliveryCashOrder::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    setSwipeBack(true);
}

void QpCreateDeliveryCashOrder::setSwipeBack(bool enabled) {
    if (!enabled) m_swipeStack = navigationController();
    if (m_swipeStack)
        if (auto* gesture = m_swipeStack->interactivePopGestureRecognizer()) gesture->setEnabled(enabled);
}

void QpCreateDeliveryCashOrder::orderListClick() {
    if (QpRootFrame* frame = QpRootFrame::current()) QpPayOrderList::push(frame->getNavigationController());
}
