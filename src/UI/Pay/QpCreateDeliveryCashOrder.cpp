/*
 * Shows the result card once an order has been paid or submitted, filling its headline and amount
 * from m_successType and m_payMoney each time the page appears. viewDidLoad builds the card and
 * wires its button to orderListClick; viewWillAppear sets the texts and the bar. The back swipe is
 * turned off on appearance and restored in viewDidDisappear.
 */
#include "QpCreateDeliveryCashOrder.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpResultCard.h"
#include "QpRootFrame.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenRegistry.h"
#include "QpScreenLookup.h"
#include "QpScreens.h"

using namespace Qt::StringLiterals;

// Registers the screen under the Product storyboard, so other screens can push it through its
// QpScreens entry.
QP_REGISTER_SCREEN(QpCreateDeliveryCashOrder, QpStoryboards::Product);

namespace {
constexpr int kAmountLeadLength = 5;   // "支付总额：" / "应付总额："

}  // namespace

QpCreateDeliveryCashOrder::QpCreateDeliveryCashOrder(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::CreateDeliveryCashOrder.nameString());
}

void QpCreateDeliveryCashOrder::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    const QpResultCard card = QpResultCard::build(this, u"查看订单"_s);
    m_tip = card.headline;
    m_tip->setObjectName(u"tipLable"_s);
    m_money = card.text;
    m_money->setObjectName(u"monyLable"_s);
    m_orderList = card.button;
    m_orderList->setObjectName(u"orderListClick"_s);
    connect(m_orderList, &QpButton::clicked, this, [this] { orderListClick(); });
}

void QpCreateDeliveryCashOrder::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    QString title, amount, tip;
    // Any m_successType other than 1 or 0 leaves title empty, so the labels and the bar keep what
    // they had and only the back swipe changes.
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
        // kAmountLeadLength counts the caption before %1, so the split given to setLableString
        // falls where the amount starts.
        setLableString(m_money, amount.arg(m_payMoney.toString()), QpPalette::kTextDark,
                       kAmountLeadLength, QpPalette::font(QpPalette::kFontBody), QpPalette::kBrandRed, QpPalette::font(QpPalette::kFontBody));
        m_tip->setText(tip);
        setNaviMoreItems({QpNaviMoreCode::Home});
        setNavigationTitle(QpNaviTitle(title), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems::empty(),
                           {QpNaviItemCode::More}, [](unsigned, int) { return false; });
    }
    // Turned off on every appearance, whether or not the texts were set.
    setBackSwipe(QpBackSwipe::Off);
}

void QpCreateDeliveryCashOrder::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    setBackSwipe(QpBackSwipe::Standard);
}

void QpCreateDeliveryCashOrder::orderListClick() {
    // Does nothing when no root frame is current.
    if (QpRootFrame* frame = QpRootFrame::current()) QpPushScreen(frame->getNavigationController(), QpScreens::OrderList);
}
