/*
 * Pays an order, or buys merchant vouchers, with part of the amount taken from the welfare
 * balances and the rest handed to a payment provider. Each appearance reloads the wallet, fills in
 * the payee and price, then loads the provider's payment types; only when the types arrive does
 * availableWelfareLayout work out the three deduction sequences through QpPayDeduction and enable
 * the pay button. Tapping a sequence row changes the selection, the deduction shown and the
 * description. The pay button then buys vouchers or pays the order, drawing on the balances first
 * and handing any remainder to the provider; purchase() picks the road at each step.
 */
#include "QpNewPayViewController.h"
#include "QpAlertNoticeView.h"
#include "QpApiOrder.h"
#include "QpApiPay.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpCallSuccess.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelPayPaymentTypes.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpPayMethodList.h"
#include "QpPayOrderGroup.h"
#include "QpPayWire.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace D = QpPayDeduction;

QP_REGISTER_SCREEN(QpNewPayViewController, QpStoryboards::Pay);

namespace {
constexpr int kIconSize = 18;
constexpr int kLeadLength = 5;   // "还需支付："

// Titles and descriptions are indexed by sequence 0 to 2, the same index as m_optionViews,
// m_optionLabels, m_optionIcons and m_options.available.
const std::array<QString, 3> kOptionTitles{u"优先使用商户券"_s, u"优先使用企业券/积分"_s, u"全部在线支付"_s};
const std::array<QString, 3> kDescriptions{
    u"此部分抵扣金额先抵扣商户券金额，再扣企业券/积分金额，此部分金额不开具发票。"_s,
    u"此部分抵扣金额先抵扣企业券/积分金额，再扣商户券金额，此部分金额不开具发票。"_s,
    u"此部分金额不开具发票"_s};
// Toasted when no sequence can be chosen, and returned by payDisabledReason while payment is off
// after a finished layout.
const QString kNoOption = u"福利账户余额不足，无法进行支付"_s;
const QString kCannotPay = u"无法完成支付"_s;

}  // namespace

QpNewPayViewController::QpNewPayViewController(QWidget* parent) : QpPayScreenBase(parent) {
    setObjectName(QpScreens::NewPay.nameString());
}

void QpNewPayViewController::setOrderGroupValue(const QVariant& value) {
    m_orderGroupValue = value;
    m_orderGroup = QpPayOrderGroupOf(value);
}

bool QpNewPayViewController::isOptionAvailable(int sequence) const {
    // Out-of-range sequences are turned away before m_options.available is indexed, so only 0, 1
    // and 2 can count as available.
    return sequence >= 0 && sequence < 3 && m_options.available.at(sequence);
}

bool QpNewPayViewController::drawnBefore() const {
    // Never true for a purchase; for an order, true only while some amount is still unpaid and
    // welfare or merchant vouchers were already used, e.g. nopay 20.00 with 30.00 paid in welfare.
    if (purchase()) return false;
    const QpModelPayment& pay = *m_orderGroup->payInfo;
    return pay.nopay.money() > QpMoney() && (pay.payedWelfare.money() > QpMoney() || !pay.payedMerchantVoucher.money().isZero());
}

void QpNewPayViewController::viewDidLoad() {
    QpPayScreenBase::viewDidLoad();
    QVBoxLayout* layout = buildPage(false);
    QWidget* page = m_page->columnWidget();

    // The three sequences, the amount the balances pay and what the sequence means.
    m_topView = new QWidget(page);
    m_topView->setObjectName(u"topView"_s);
    auto* top = new QVBoxLayout(m_topView);
    top->setContentsMargins(0, QpPalette::kMargin, 0, 0);
    top->setSpacing(QpPalette::kGapTiny);
    const std::array<QString, 3> names{u"firstMerchantVoucherView"_s, u"firstCompanyWelfareView"_s, u"onlyThirdPayView"_s};
    // Each row is a tappable band with a title and a selection icon; the label and icon let taps
    // pass to the band, so a tap anywhere on the row reaches handleTap with that sequence.
    for (int sequence = 0; sequence < 3; ++sequence) {
        QpButton* view = QpPage::tappableBand(m_topView, names.at(sequence));
        auto* row = static_cast<QHBoxLayout*>(view->layout());
        auto* label = QpPage::label(view, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps);
        label->setText(kOptionTitles.at(sequence));
        auto* icon = new QpImageView(view);
        icon->setContentMode(QpImageView::ContentMode::AspectFit);
        icon->setFixedSize(kIconSize, kIconSize);
        // Every icon starts with the unselected image; updateChoose swaps in the selected one.
        icon->setImage(QpImages::named(u"ic_selected_cg"_s));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label, 1);
        row->addWidget(icon);
        connect(view, &QpButton::clicked, this, [this, sequence] { handleTap(sequence); });
        top->addWidget(view);
        m_optionViews.at(sequence) = view;
        m_optionLabels.at(sequence) = label;
        m_optionIcons.at(sequence) = icon;
    }
    QWidget* amountRow = QpPage::band(m_topView, u"accountDiscountView"_s);
    auto* amountLayout = static_cast<QHBoxLayout*>(amountRow->layout());
    auto* amountCaption = QpPage::label(amountRow, QpPalette::kFontBody, QpPalette::kTextDark, {});
    amountCaption->setText(u"福利账户抵扣"_s);
    m_accountDiscount = QpPage::label(amountRow, QpPalette::kFontBody, QpPalette::kBrandRed, {}, u"accountDiscountLable"_s);
    m_accountDiscount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Starts at 0.00; updateHeader and both payment roads read the deduction back from this
    // label's text, so the label is the one record of the amount to draw.
    m_accountDiscount->setText(u"0.00"_s);
    amountLayout->addWidget(amountCaption);
    amountLayout->addWidget(m_accountDiscount, 1);
    top->addWidget(amountRow);
    m_desView = new QWidget(m_topView);
    m_desView->setObjectName(u"desView"_s);
    auto* des = new QVBoxLayout(m_desView);
    des->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMargin, QpPalette::kMarginWide, QpPalette::kMargin);
    m_accountDiscountDes = QpPage::label(m_desView, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Wraps, u"accountDiscountDesLable"_s);
    des->addWidget(m_accountDiscountDes);
    top->addWidget(m_desView);
    layout->addWidget(m_topView);

    // The provider's types, 84 high while none is known.
    addMethodList(layout);
    m_methodTable->setExpanded(true);

    m_payButton = addPayButton(page, layout, u"payButton"_s, QpPalette::kMarginWide);
    // Stays off until availableWelfareLayout decides.
    m_payButton->setEnabled(false);
    layout->addStretch();

    // Bound once: a second binding would send two payments per tap.
    connect(m_payButton, &QpButton::clicked, this, [this] { purchase() ? merchantVoucherOrderChreateAndPay() : processPayCheck(); });
    loadNotice();
}

void QpNewPayViewController::viewWillAppear(bool animated) {
    QpPayScreenBase::viewWillAppear(animated);
    showTitle(u"支付详情"_s);
    // The wallet is reloaded on every appearance, so coming back to the screen works the options
    // out again.
    getAvailableWelfare();
}

// --- Loading ---

void QpNewPayViewController::getAvailableWelfare() {
    // m_laidOut is cleared so payDisabledReason gives no reason while the reload is under way.
    m_payButton->setEnabled(false);
    m_laidOut = false;
    const QpValue& merchant = m_orderGroup->order->merchantId;
    // A purchase, or an order without a merchant, sends merchant 0; type is 1 only for the voucher
    // service (m_serviceFor 4).
    const QJsonObject body{{u"merchantId"_s, !purchase() && merchant.has() ? QpPayWireNumber(merchant) : QJsonValue(0)},
                           {u"type"_s, m_serviceFor == 4 ? 1 : 0}};
    // The callback ignores its flag, so the page is refilled and the types requested whatever the
    // wallet outcome.
    loadWallet(body, [this](bool) {
        initBaseTypeView();
        getPayMethordList();
    });
}

void QpNewPayViewController::initBaseTypeView() {
    QString payee;
    // For a purchase the price is the option's sale price and the merchant id is kept as decimal
    // text for the voucher request; for an order the price is the unpaid amount.
    if (purchase()) {
        m_price = m_option->salePrice.money();
        payee = m_option->voucherItem->merchantName.toString();
        m_merchantId = QString::number(m_option->voucherItem->merchantId.toLongLong());
    } else {
        m_price = m_orderGroup->payInfo->nopay.money();
        payee = m_orderGroup->merchant->name.toString();
    }
    showAmount(payee, m_price, u"zfxq_bg"_s);
}

void QpNewPayViewController::getPayMethordList() {
    loadPaymentTypes(
        [this](const QpModelRef<QpModelPayPaymentTypes>& types) {
            // Once the types have failed, any later reply is ignored.
            if (m_listGone) return;
            m_methodTable->adopt(types->paymentTypes);
            m_methodTable->setExpanded(true);
            // The options are worked out only here, after the types arrive, so until then the pay
            // button stays off.
            availableWelfareLayout();
            m_methodTable->reload();
        },
        [this] {
            // Without types the options are not worked out and the pay button stays off.
            if (m_listGone) return;
            m_listGone = true;
            m_methodTable->setExpanded(false);
        });
}

void QpNewPayViewController::availableWelfareLayout() {
    const QpModelPayment& pay = *m_orderGroup->payInfo;
    D::Order order;
    // Balances in order: merchant vouchers, welfare total, the order's minimum and maximum
    // integral (both zero for a purchase), then the price.
    order.balances = {wallet()->merchantVoucher.money(), wallet()->welfareTotal.money(),
                      purchase() ? QpMoney() : pay.minPayIntegral.money(), purchase() ? QpMoney() : pay.maxPayIntegral.money(),
                      m_price};
    order.purchase = purchase();
    order.voucherService = m_serviceFor == 4;
    order.drawnBefore = drawnBefore();
    m_options = D::options(order);

    for (int sequence = 0; sequence < 3; ++sequence) {
        const bool available = m_options.available.at(sequence);
        m_optionLabels.at(sequence)->setEnabled(available);
        m_optionLabels.at(sequence)->setTextColor(available ? QpPalette::kTextDark : QpPalette::kTextGrey);
    }
    // Hiding the options hides the whole top block, deduction amount and description included.
    m_topView->setVisible(!m_options.hideOptions);
    if (m_options.collapseList) m_methodTable->setExpanded(false);
    m_accountDiscount->setText(m_options.amount.toString());
    // With a selected sequence the list collapses when the deduction covers the whole price; with
    // none, every icon is reset, the description hidden, the user told and the list collapsed.
    if (m_options.selected >= 0) {
        updateChoose(m_options.selected);
        if (m_options.amount >= m_price) m_methodTable->setExpanded(false);
    } else {
        for (QpImageView* icon : m_optionIcons) icon->setImage(QpImages::named(u"ic_selected_cg"_s));
        m_desView->hide();
        toast(kNoOption);
        m_methodTable->setExpanded(false);
    }
    setPayEnabled(m_payButton, m_options.payEnabled);
    // m_laidOut is set only after the button state, so payDisabledReason reports kNoOption only
    // for a finished layout.
    m_laidOut = true;
    updateHeader();
}

QString QpNewPayViewController::payDisabledReason() const {
    return m_laidOut && !m_options.payEnabled ? kNoOption : QString();
}

void QpNewPayViewController::handleTap(int sequence) {
    // Taps on unavailable rows are ignored and the last selection stays.
    if (!isOptionAvailable(sequence)) return;
    updateChoose(sequence);
}

void QpNewPayViewController::updateChoose(int sequence) {
    m_paySequence = sequence;
    for (int i = 0; i < 3; ++i)
        m_optionIcons.at(i)->setImage(QpImages::named(i == sequence ? u"ic_selected_cy"_s : u"ic_selected_cg"_s));
    // When the deduction covers the price, the provider list is open only for the provider-only
    // sequence; otherwise the list is left as it is.
    if (m_options.amount >= m_price && !m_listGone) m_methodTable->setExpanded(sequence == D::ProviderOnly);
    // The deduction shown depends on the sequence, so switching rows can change the remainder in
    // the header.
    m_accountDiscount->setText(D::shownAmount(m_options, sequence).toString());
    m_desView->show();
    m_accountDiscountDes->setText(kDescriptions.at(sequence));
    updateHeader();
    m_methodTable->reload();
}

void QpNewPayViewController::updateHeader() {
    // The remainder is the price less the label's deduction: 100.00 with 60.00 deducted shows
    // 还需支付：40.00, and nothing left clears the header.
    const QpMoney rest = m_price - QpMoney::fromText(m_accountDiscount->text());
    if (rest > QpMoney()) {
        setLableString(m_methodTable->header(), u"还需支付：%1"_s.arg(rest.toString()), QpPalette::kTextDark, kLeadLength,
                       QpPalette::font(QpPalette::kFontBody), QpPalette::kBrandRed, QpPalette::font(QpPalette::kFontBody));
    } else {
        m_methodTable->header()->setText(QString());
    }
}

// --- Paying an order ---

bool QpNewPayViewController::refusesRemainder(bool remainderDue) {
    // Refuses only when a remainder is due and the selected type hands nothing off to a provider,
    // toasting kCannotPay.
    if (!remainderDue || m_methodTable->selectedHandsOff()) return false;
    toast(kCannotPay);
    return true;
}

void QpNewPayViewController::processPayCheck() {
    if (refusesPayment(m_price)) return;   // one at a time, never again once ended, never 0 or less
    const QpMoney amount = QpMoney::fromText(m_accountDiscount->text());
    if (drawnBefore()) {
        // The balances were drawn for this order before: drawing again would deduct twice.
        if (refusesRemainder(true)) return;
        return alipayProductPayProcess();
    }
    // On a first payment a remainder needs a hand-off type; a positive deduction goes through the
    // balances first, and a zero one goes straight to the provider.
    if (refusesRemainder(m_price - amount > QpMoney())) return;
    if (amount > QpMoney()) return payProductBill();
    alipayProductPayProcess();
}

void QpNewPayViewController::payProductBill() {
    // type is 1 for the merchant-voucher-first sequence and 2 for every other sequence.
    const QJsonObject body{{u"orderId"_s, QpPayWireNumber(m_orderGroup->order->orderId)},
                           {u"money"_s, QpMoney::fromText(m_accountDiscount->text()).toJson()},
                           {u"type"_s, m_paySequence == D::MerchantFirst ? 1 : 2}};
    sendPayment(QpApiOrder::kDoOrderPaymentByIntegral, body,
                                   [this](const QpModelRef<QpModelOrderGroup>& answer, bool succeeded) {
                                       if (!succeeded) return;
                                       if (m_alert) m_alert->show();
                                       // After a successful deduction the alert is shown; if the
                                       // returned order still has an unpaid amount the rest goes
                                       // to the provider, otherwise postPaid runs.
                                       if (answer->payInfo->nopay.money() > QpMoney()) return alipayProductPayProcess();
                                       postPaid();
                                   });
}

void QpNewPayViewController::alipayProductPayProcess() {
    // Only the provider can take an order over ("微信" is offered but hands nothing off).
    if (!m_methodTable->selectedHandsOff()) return;
    const QpModelPayTypeItem& type = *m_methodTable->selected();
    const QpOrderModle& order = *m_orderGroup->order;
    // businessType comes from the order status and bargain status through QpPayDeduction.
    const QJsonObject body{{u"orderId"_s, QpPayWireNumber(order.orderId)},
                           {u"paymentTypeDicId"_s, QpPayWireNumber(type.paymentTypeDicId)},
                           {u"payCode"_s, QpPayWireNumber(type.payCode)},
                           {u"businessType"_s, D::businessType(order.orderStatus.toLongLong(), order.bargainStatus.toLongLong())}};
    sendPayment(QpApiPay::kGetPayParameter, body,
                                   [this](const QpModelRef<QpAlipayParameter>& answer, bool succeeded) {
                                       // A failed call or a blank parameter stops here with no
                                       // hand-off.
                                       if (!succeeded || QpIsBlank(answer->parameter.toString())) return;
                                       handOffLater(answer->parameter.toString());
                                   });
}

// --- Buying merchant vouchers ---

void QpNewPayViewController::merchantVoucherOrderChreateAndPay() {
    if (refusesPayment(m_price)) return;
    const QpMoney amount = QpMoney::fromText(m_accountDiscount->text());
    if (refusesRemainder(m_price - amount > QpMoney())) return;
    const QpModelRechargeOption& option = *m_option;
    // The head carries the option's uuid as uniqueId, with uniqueRequired sent as the string
    // "false".
    const QJsonObject head{{u"uniqueId"_s, option.uuid.toString()}, {u"uniqueRequired"_s, u"false"_s}};
    const QJsonObject body{{u"merchantId"_s, m_merchantId},
                           {u"rechargeOptionId"_s, QpPayWireNumber(option.rechargeOptionId)},
                           {u"totalAmount"_s, QpPayWireNumber(option.price)},
                           {u"discountAmount"_s, QpPayWireNumber(option.salePrice)},
                           {u"welfarePayAmount"_s, amount.toJson()},
                           {u"paymentOnline"_s, m_methodTable->paymentOnline()}};
    // Read before sending, so the reply acts on the type selected at tap time.
    const bool handsOff = m_methodTable->selectedHandsOff();
    sendPayment(QpApiPay::kRechargeForMerchantVoucher, QJsonObject{{u"head"_s, head}, {u"body"_s, body}},
                                 [this, handsOff](const QpModelRef<QpParamQuickPay>& answer, bool succeeded) {
                                     if (!succeeded) return;
                                     const QString parameter = answer->parameter.toString();
                                     // A blank parameter goes straight to postPaid without the
                                     // alert; otherwise the alert shows and the parameter is
                                     // handed off only for a hand-off type.
                                     if (QpIsBlank(parameter)) return postPaid();
                                     if (m_alert) m_alert->show();
                                     if (handsOff) handOff(parameter);
                                 });
}

// --- Result ---

void QpNewPayViewController::showResult(bool paid) {
    // The alert is removed in both cases; an unpaid result goes to the order list, and a paid one
    // to the result page with m_price and successType 1, which that page titles 支付成功.
    if (m_alert) m_alert->removeFromSuperview();
    if (!paid) return pushOrderListOnFrame();
    QpPushScreen(navigationController(), QpScreens::CreateDeliveryCashOrder,
                 {{u"payMoney"_s, QVariant::fromValue(m_price)}, {u"successType"_s, 1}});
}
