/*
 * Pays the deposit (bargain) of a non-standard order from the wallet balance alone. viewDidLoad
 * builds the payee and amount sections and the pay button, then asks for the wallet of the order's
 * merchant; the reply fills in the balance and enables the button only when that balance covers
 * the deposit. A tap posts the payment through m_payment, which holds back repeat or ended
 * payments. On success this screen is taken off the kept stack and the success page is pushed with
 * the first ordered product.
 */
#include "QpNewNostandPayViewController.h"
#include "QpApiOrder.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpCallSuccess.h"
#include "QpDisabledTap.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpPayOrderGroup.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTypedRequest.h"
#include "QpPayWire.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpNewNostandPayViewController, QpStoryboards::Pay);

namespace {
constexpr int kLeadLength = 5;   // "支付定金：" and "可用余额："

// Both amount lines share the same colours, fonts and lead length, so caption and figure split the
// same way in each.
void setAmountLine(QpLabel* label, const QString& text) {
    setLableString(label, text, QpPalette::kTextDark, kLeadLength, QpPalette::font(QpPalette::kFontBody), QpPalette::kBrandRed,
                   QpPalette::font(QpPalette::kFontBody));
}
}  // namespace

QpNewNostandPayViewController::QpNewNostandPayViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::NewNostandPay.nameString());
}

// The raw QVariant is kept for the property getter and the shared base model is resolved through
// QpPayOrderGroupOf; it must be set before viewDidLoad, which dereferences m_orderGroup.
void QpNewNostandPayViewController::setOrderGroupValue(const QVariant& value) {
    m_orderGroupValue = value;
    m_orderGroup = QpPayOrderGroupOf(value);
}

void QpNewNostandPayViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_page = new QpPage(this);
    QVBoxLayout* column = m_page->column();
    QWidget* section = QpPage::section(column, u"payeeView"_s);
    m_merchantName = QpPage::captionRow(section, u"收款商户"_s);
    m_merchantName->setObjectName(u"merchantName"_s);
    QWidget* amounts = QpPage::section(column, u"amountView"_s);
    m_bargin = QpPage::label(amounts, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Wraps, u"bargin"_s);
    m_walefareTotal = QpPage::label(amounts, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Wraps, u"walefareTotal"_s);
    // Placeholder until the wallet reply arrives; it stays if the request fails.
    m_walefareTotal->setText(u"可用余额：--"_s);
    amounts->layout()->addWidget(m_bargin);
    amounts->layout()->addWidget(m_walefareTotal);

    m_payBtn = QpPage::accentButton(m_page->columnWidget(), u"确认支付"_s, u"payBtn"_s, QpPalette::kFontCaption);
    m_payBtn->setFixedHeight(QpPalette::kButtonRowHeight);
    // A disabled title colour is needed because getAvailableWelfare starts the button disabled.
    m_payBtn->setTitleColor(QpPalette::kTextLight, QpButton::Disabled);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide, 0);
    row->addWidget(m_payBtn);
    column->addLayout(row);
    column->addStretch();
    // Bound once: a tap sends one payment.
    connect(m_payBtn, &QpButton::clicked, this, [this] { payBarginClick(); });
    // Taps on the disabled button show the end reason once the payment has ended; before that they
    // do nothing.
    QpDisabledTap::watch(m_payBtn, this, [this] {
        if (m_payment.isEnded()) toast(m_payment.endReason());
    });

    // The request disables the button before anything else, so no tap can go out before the
    // balance is known.
    getAvailableWelfare();
    m_merchantName->setText(m_orderGroup->order->merchantName.toString());
    setAmountLine(m_bargin, u"支付定金：%1元"_s.arg(m_orderGroup->order->bargain.money().toString()));
}

void QpNewNostandPayViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    QPointer<QpNewNostandPayViewController> self(this);
    // The handler holds a QPointer, so a back event after the screen is gone is ignored; it
    // returns true for every event.
    setNavigationTitle(QpNaviTitle(u"向商户付款"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), {QpNaviItemCode::Back},
                       QpNaviItems::empty(), [self](unsigned event, int) {
                           if (self && event == QpNaviEvent::Back) self->backActionProcess();
                           return true;
                       });
}

void QpNewNostandPayViewController::getAvailableWelfare() {
    // The merchant id is sent as its wire number, or 0 when the order has none.
    m_payBtn->setEnabled(false);
    const QpValue& merchant = m_orderGroup->order->merchantId;
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiWallet::kGetWallet, QJsonObject{{u"merchantId"_s, merchant.has() ? QpPayWireNumber(merchant) : QJsonValue(0)}},
        guarded([this](const QpModelRef<QpModelMyWallet>& wallet, const QpError& error, const QpResponse& response) {
            loadingHide();
            // On an error, or when response.handled() is true, the button stays disabled and the
            // balance keeps its placeholder.
            if (error || response.handled()) return;
            m_personalWelfare = wallet;
            // For example a 50.00 balance against a 50.00 deposit enables the button and 49.99
            // does not; an ended payment keeps it off either way.
            const QpMoney total = wallet->total.money();
            setAmountLine(m_walefareTotal, u"可用余额：%1"_s.arg(total.toString()));
            // Whole cents on both sides, halves away from zero.
            m_payBtn->setEnabled(total >= m_orderGroup->order->bargain.money() && !m_payment.isEnded());
        }));
}

void QpNewNostandPayViewController::payBarginClick() {
    const QpMoney bargain = m_orderGroup->order->bargain.money();
    // Nothing is sent while m_payment.refuses() holds or when QpRefusesPayable turns down the
    // deposit amount.
    if (m_payment.refuses() || QpRefusesPayable(bargain)) return;
    // The selected tab's stack is caught now as a QPointer, so the reply can still push onto it
    // after this screen has left, and does nothing if that stack is gone.
    QPointer<QpNavigationController> stack(QpSelectedTabStack(this));
    const QJsonObject body{{u"orderId"_s, QpPayWireNumber(m_orderGroup->order->orderId)}, {u"money"_s, bargain.toJson()}};
    m_payment.post<QpModelCommonPkg>(
        QpApiOrder::kDoBargainPaymentByIntegral, body, [this, stack](const QpModelRef<QpModelCommonPkg>&, QpMoneyOutcome outcome) {
            // Taken, or of unknown outcome: the deposit is not offered again here.
            if (m_payment.isEnded()) m_payBtn->setEnabled(false);
            // The button is switched off before the outcome check, so even a failed but ended
            // payment cannot be sent again from here.
            if (outcome != QpMoneyOutcome::Succeeded || !stack) return;
            // An order without products passes an empty product reference.
            const QpModelRef<QpModelProduct> product =
                m_orderGroup->orderProducts.isEmpty() ? QpModelRef<QpModelProduct>() : QpModelRef<QpModelProduct>(m_orderGroup->orderProducts.at(0));
            // This screen leaves the kept stack wherever it is on it (and is gone after), then the success page comes.
            QList<QpViewController*> screens = stack->viewControllers();
            // Only when this screen was on the stack; setViewControllers runs without animation.
            if (screens.removeAll(this) > 0) stack->setViewControllers(screens, false);
            QpPushScreen(stack, QpScreens::NostandProductCreateSuccess, {{u"product"_s, QVariant::fromValue(product)}});
        });
}

// Goes back to the product detail screen when QpPopToScreen finds one, otherwise pops one screen;
// without a navigation controller nothing happens.
void QpNewNostandPayViewController::backActionProcess() {
    QpNavigationController* nav = navigationController();
    if (!nav) return;
    if (QpPopToScreen(nav, QpScreens::ProductDetail)) return;
    nav->popViewController(true);
}
