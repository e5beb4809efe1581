/*
 * Pays a donation, a store quick pass or a scanned pay code, built on the shared pay-screen base.
 * viewDidLoad lays the rows once, and each appearance reloads the wallet. The wallet answer then
 * runs three steps in order: initBaseTypeView, which fixes m_price and the header;
 * payOptionProcess, which shows either the balance rows or the provider's method list; and
 * availableWelfareLayout, which enables the buttons. A tap goes through processPayCheck to one
 * request per service. afterQuickAnswer either posts the paid notification or hands off to the
 * provider. showResult, reached through "payResultShow", leaves for the result page or the order
 * list.
 */
#include "QpPayViewController.h"
#include "QpTextField.h"
#include "QpSession.h"
#include "QpPaymentHandOff.h"
#include "QpAlertNoticeView.h"
#include "QpApiCharity.h"
#include "QpApiPay.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpCallSuccess.h"
#include "QpClock.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpKeyboard.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelPayDonateBack.h"
#include "QpModelPayPaymentTypes.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpPayMethordTableViewCell.h"
#include "QpPayWire.h"
#include "QpRootFrame.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpPayViewController, QpStoryboards::Pay);

namespace {
// kNoBalance fills the read-only amount field when the wallet is short; kBalanceShort is what a
// tap on a disabled button or a refused pay check says.
const QString kNoBalance = u"余额不足，无法完成支付"_s;
const QString kBalanceShort = u"余额不足无法完成支付"_s;
// setLableString draws this many leading characters of the wallet line in dark text and the rest,
// the amount, in brand red.
constexpr int kWalletLeadLength = 5;   // "可用总额："

// A white row of the page, its content at the wide margins.
QHBoxLayout* whiteRow(QWidget* parent, const QString& name, QWidget** row) {
    *row = QpPage::band(parent, name, QpPalette::kRowHeight + QpPalette::kMargin);
    // The cast relies on band() giving the row a horizontal layout.
    auto* layout = static_cast<QHBoxLayout*>((*row)->layout());
    layout->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
    layout->setSpacing(-1);   // the style's spacing
    return layout;
}

// Built as a QpTextField but handed back as a QLineEdit, so callers only use line-edit calls on
// it.
QLineEdit* makeField(QWidget* parent, const QString& name, const QString& placeholder) {
    auto* field = new QpTextField(placeholder, parent);
    field->setObjectName(name);
    return field;
}
}  // namespace

QpPayViewController::QpPayViewController(QWidget* parent) : QpPayScreenBase(parent) {
    setObjectName(QpScreens::Pay.nameString());
}

// Removes the keyboard observers and the base's; the lambdas also hold a QPointer, so a
// notification arriving late is ignored.
QpPayViewController::~QpPayViewController() { observe(false); }

double QpPayViewController::codeFactor(const QpModelQRDetail& detail) {
    // A code without a discount, or a discount without a factor, pays the full price.
    if (!detail.discount || !detail.discount->discount.has()) return 1.0;
    // For example, a factor of 0.8 turns a 100.00 code into 80.00 to pay.
    return detail.discount->discount.toDouble();
}

void QpPayViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // The amount over its picture: payee, amount after discount, amount before it struck through.
    QVBoxLayout* layout = buildPage(true);
    QWidget* page = m_page->columnWidget();

    // The wallet line.
    QHBoxLayout* walletRow = whiteRow(page, u"availablePriceView"_s, &m_availablePriceView);
    m_accountPrice = QpLabel::styled(m_availablePriceView, u"accountPrice"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    walletRow->addWidget(m_accountPrice);
    layout->addWidget(m_availablePriceView);

    // The amount the balance pays (read-only).
    QHBoxLayout* priceRow = whiteRow(page, u"priceView"_s, &m_priceView);
    priceRow->addWidget(QpLabel::styled(m_priceView, u"priceCaption"_s, QpPalette::kFontBody, QpPalette::kTextDark));
    // The caption is fetched back as the row's first item to set its text.
    static_cast<QpLabel*>(priceRow->itemAt(0)->widget())->setText(u"余额支付"_s);
    m_priceField = makeField(m_priceView, u"priceInputTextField"_s, QString());
    m_priceField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The balance amount is computed, not typed: availableWelfareLayout writes it here and
    // processPayCheck reads it back.
    m_priceField->setEnabled(false);
    priceRow->addWidget(m_priceField, 1);
    layout->addWidget(m_priceView);

    // The provider's methods.
    addMethodList(layout);
    // Picking a method closes any open editor, such as the verification code field.
    connect(m_methodTable, &QpPayMethodList::selectionChanged, this, [this] { QpKeyboard::endEditing(this); });

    // The store's verification code for a quick pass, with its own pay button.
    m_quickPassView = new QWidget(page);
    m_quickPassView->setObjectName(u"quickPassPayView"_s);
    auto* quick = new QVBoxLayout(m_quickPassView);
    quick->setContentsMargins(0, 0, 0, 0);
    QWidget* codeRow = nullptr;
    QHBoxLayout* codeLayout = whiteRow(m_quickPassView, u"storeVerifyCodeRow"_s, &codeRow);
    auto* codeCaption = QpLabel::styled(codeRow, u"storeVerifyCodeCaption"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    codeCaption->setText(u"验证码"_s);
    m_verifyCode = makeField(codeRow, u"storeVerifyCode"_s, u"请商户输入验证码"_s);
    codeLayout->addWidget(codeCaption);
    codeLayout->addWidget(m_verifyCode, 1);
    quick->addWidget(codeRow);
    m_quickPassButton = addPayButton(m_quickPassView, quick, u"quickPassPayBtn"_s, 0);
    // Shown only by initBaseTypeView for the quick pass.
    m_quickPassView->hide();
    layout->addWidget(m_quickPassView);

    m_payButton = addPayButton(page, layout, u"payButton"_s, 0);
    layout->addStretch();
    // Keeps the content clear of the keyboard (service 2).
    m_bottomSpace = new QWidget(page);
    m_bottomSpace->setObjectName(u"toBottomHeight"_s);
    // Stays 0 unless a keyboard notification arrives while the service is the quick pass.
    m_bottomSpace->setFixedHeight(0);
    layout->addWidget(m_bottomSpace);

    // Bound once: a second binding would send two payments per tap.
    connect(m_payButton, &QpButton::clicked, this, [this] { processPayCheck(); });
    // Both buttons lead to the same check; the service decides which request follows.
    connect(m_quickPassButton, &QpButton::clicked, this, [this] { processPayCheck(); });

    loadNotice();
}

void QpPayViewController::viewWillAppear(bool animated) {
    QpPayScreenBase::viewWillAppear(animated);
    showTitle(m_serviceFor == Donation ? u"公益捐赠"_s : u"支付详情"_s);
    // Both rows are shown again on each appearance, so payOptionProcess can hide them for provider
    // mode after the wallet answer.
    m_priceView->show();
    m_availablePriceView->show();
    getAvailableWelfare();
}

void QpPayViewController::observe(bool on) {
    QpPayScreenBase::observe(on);
    QpNotificationCenter& center = QpNotificationCenter::defaultCenter();
    // The flag keeps repeated calls from adding duplicate observers or removing them twice; the
    // base's observers are handled first either way.
    if (on == m_observingKeyboard) return;
    m_observingKeyboard = on;
    if (!on) {
        center.removeObserver(m_keyboardShowToken);
        center.removeObserver(m_keyboardHideToken);
        return;
    }
    QPointer<QpPayViewController> self(this);
    m_keyboardShowToken = center.addObserverForName(QpKeyboard::willShowNotification(), [self](const QpNotification& note) {
        if (!self || self->m_serviceFor != QuickPass) return;
        const QRectF frame = note.userInfo.value(QpKeyboard::frameEndUserInfoKey()).toRectF();
        // The spacer takes the keyboard's height, e.g. 291.5 rounds to 292, so the verification
        // code and its button stay above it.
        self->m_toBottomHeight = qRound(frame.height());
        self->m_bottomSpace->setFixedHeight(self->m_toBottomHeight);
    });
    m_keyboardHideToken = center.addObserverForName(QpKeyboard::willHideNotification(), [self](const QpNotification&) {
        if (!self || self->m_serviceFor != QuickPass) return;
        self->m_toBottomHeight = 0;
        self->m_bottomSpace->setFixedHeight(0);
    });
}

// --- Wallet and layout ---

void QpPayViewController::getAvailableWelfare() {
    // Kept off while the wallet loads; clearing m_balanceShort makes a tap meanwhile say nothing.
    m_payButton->setEnabled(false);
    m_balanceShort = false;
    QJsonObject body;
    if (m_serviceFor == Donation) {
        body = {{u"type"_s, 2}};
    } else if (m_serviceFor == QuickPass) {
        body = {{u"storeId"_s, QpPayWireNumber(m_quickPassParam->storeId)},
                {u"merchantId"_s, QpPayWireNumber(m_quickPassParam->merchantId)}};
    } else if (m_serviceFor == CodePayment) {
        const QpModelRef<QpModelQRPay>& pay = m_qrDetail->pay;
        body = {{u"storeId"_s, QpPayWireNumber(pay->accountId)}};
        // A pay code starts in provider mode; only a usable wallet answer that covers both amounts
        // switches it to the balance.
        m_payOpt = 0;
    }
    loadWallet(body, [this](bool usable) {
        // Service 3 pays from the balance when the amounts fit the wallet just answered.
        if (usable && m_serviceFor == CodePayment) {
            const double factor = codeFactor(*m_qrDetail);
            const QpMoney due = m_qrDetail->pay->paymentAmount.money().times(factor);
            const QpMoney typed = m_qrDetail->inputField.money().times(factor);
            // E.g. paymentAmount 50.00 with factor 0.9 gives 45.00 due; a wallet of 40.00 leaves
            // m_payOpt at 0, the provider.
            m_payOpt = (due <= walletCents() && typed <= walletCents()) ? 1 : 0;
        }
        // The order matters: initBaseTypeView sets m_price (and the donation's m_payOpt), which
        // the next two steps read.
        initBaseTypeView();
        payOptionProcess();
        availableWelfareLayout();
    });
}

QpMoney QpPayViewController::walletCents() const {
    // Truncating means the wallet is never counted as holding more than it does, e.g. 12.349
    // counts as 12.34.
    return wallet()->total.money(QpMoney::Rounding::Truncate);
}

void QpPayViewController::initBaseTypeView() {
    QString payee;
    // The default picture serves the quick pass and the pay code; donations use their own.
    QString picture = u"zfxq_bg"_s;
    if (m_serviceFor == Donation) {
        // A donation always pays from the balance, whatever payOpt was passed in.
        m_payOpt = 1;
        m_price = m_priceValue;
        payee = m_merchatName;
        picture = u"dw_bg"_s;
    } else if (m_serviceFor == QuickPass) {
        m_quickPassView->show();
        // The quick pass pays the discounted amount and shows the total struck through.
        m_price = m_quickPassParam->discountAmount.money();
        setTailStrikeString(m_originPrice, m_quickPassParam->totalAmount.money().toString(),
                            QpPalette::kTextOnAccent, QpPalette::font(QpPalette::kFontBody));
        m_originPrice->show();
        payee = m_quickPassParam->storeName.toString();
    } else if (m_serviceFor == CodePayment) {
        const QpModelQRPay& pay = *m_qrDetail->pay;
        // A pay code pays its amount times codeFactor; the undiscounted amount is struck through.
        m_price = pay.paymentAmount.money().times(codeFactor(*m_qrDetail));
        payee = pay.accountName.toString();
        setTailStrikeString(m_originPrice, pay.paymentAmount.money().toString(),
                            QpPalette::kTextOnAccent, QpPalette::font(QpPalette::kFontBody));
        m_originPrice->show();
    }
    showAmount(payee, m_price, picture);
    // The quick pass has its own pay button beside the verification code.
    m_payButton->setVisible(m_serviceFor != QuickPass);
}

void QpPayViewController::payOptionProcess() {
    // Provider mode: the balance rows go and the method list loads; balance mode only hides the
    // list.
    if (m_payOpt == 0) {
        m_priceView->hide();
        m_availablePriceView->hide();
        m_methodTable->show();
        getPayMethordList();
    } else {
        m_methodTable->hide();
    }
}

void QpPayViewController::availableWelfareLayout() {
    // The line shows the wallet with the default rounding, while comparisons use the truncated
    // walletCents().
    setLableString(m_accountPrice, u"可用总额：%1"_s.arg(wallet()->total.money().toString()),
                   QpPalette::kTextDark, kWalletLeadLength, QpPalette::font(QpPalette::kFontBody), QpPalette::kBrandRed,
                   QpPalette::font(QpPalette::kFontBody));
    if (m_payOpt == 1) {
        // E.g. a wallet of 30.00 against 45.00: the field shows kNoBalance, both buttons go off,
        // and a tap toasts kBalanceShort.
        const bool enough = walletCents() >= m_price;
        m_balanceShort = !enough;
        m_priceField->setText(enough ? m_price.toString() : kNoBalance);
        setPayButtonsEnabled(enough);
        m_priceField->setEnabled(false);
    } else {
        // Only the main button is enabled here; setPayEnabled still keeps it off once the payment
        // has ended.
        setPayEnabled(m_payButton, true);
    }
}

// Empty in provider mode; the base puts an ended payment's reason ahead of this one.
QString QpPayViewController::payDisabledReason() const { return m_balanceShort ? kBalanceShort : QString(); }

void QpPayViewController::setPayButtonsEnabled(bool enabled) {
    setPayEnabled(m_payButton, enabled);
    setPayEnabled(m_quickPassButton, enabled);
}

void QpPayViewController::getPayMethordList() {
    loadPaymentTypes([this](const QpModelRef<QpModelPayPaymentTypes>& types) {
        // The first list stays for the life of the screen, and so does the choice made on it.
        m_methodTable->header()->setText(m_payOpt == 0 ? u"选择支付方式："_s : QString());
        // loadPaymentTypes runs this only for a usable answer, so a failed load leaves the list as
        // it was.
        m_methodTable->adopt(types->paymentTypes);
    });
}

void QpPayViewController::selectMethod(qsizetype index) { m_methodTable->select(index); }

// --- Pay check and requests ---

void QpPayViewController::processPayCheck() {
    if (refusesPayment(m_price)) return;   // one at a time, never again once ended, never 0 or less
    if (m_payOpt == 0) {
        // With no methods loaded, provider mode cannot pay at all.
        if (payArray().isEmpty()) return toast(u"无法完成支付"_s);
        if (!m_methodTable->selected()) return toast(u"选择支付方式"_s);
        // Only the payment provider can take the order over: any other method cannot complete it.
        if (!m_methodTable->selectedHandsOff()) return toast(u"无法完成支付"_s);
    } else if (m_payOpt == 1) {
        // The amount shown is checked against the truncated wallet right before sending, e.g.
        // 45.00 shown against 44.99 refuses.
        if (QpMoney::fromText(m_priceField->text()) > walletCents()) return toast(kBalanceShort);
    }
    if (m_serviceFor == Donation) return payCarity();
    if (m_serviceFor == QuickPass) {
        // Only the quick pass needs the store's code; a blank field stops it.
        if (QpIsBlank(m_verifyCode->text())) return toast(u"请商户输入验证码"_s);
        return quickPassPay();
    }
    if (m_serviceFor == CodePayment) QRPay();
}

void QpPayViewController::payCarity() {
    // The donation sends the amount copied from the price property and the welfare id as it was
    // given.
    const QJsonObject body{{u"paymentType"_s, 2},
                           {u"amount"_s, m_price.toJson()},
                           {u"publicWelfareId"_s, QJsonValue::fromVariant(m_publicWelfareId)}};
    sendPayment(QpApiCharity::kCreatePublicWelfare, body,
                                      [this](const QpModelRef<QpModelPayDonateBack>& back, bool succeeded) {
                                          // On success the thank-you page gets the server's
                                          // answer; a failure stays on this screen.
                                          if (!succeeded) return;
                                          QpPushScreen(navigationController(), QpScreens::CharityComplete,
                                                       {{u"donateBack"_s, QVariant::fromValue(back)}});
                                      });
}

void QpPayViewController::quickPassPay() {
    const QpParamQuickPay& param = *m_quickPassParam;
    // The discounted amount is sent as discountAmount and, in balance mode, as paymentAmount;
    // provider mode sends 0 from the balance plus the chosen method's paymentOnline, while balance
    // mode sends zeroed method fields.
    const QJsonValue shown = m_price.toJson();
    const QJsonObject body{{u"merchantId"_s, QpPayWireNumber(param.merchantId)},
                           {u"memberId"_s, QpPayWireNumber(param.memberId)},
                           {u"storeId"_s, QpPayWireNumber(param.storeId)},
                           {u"memberNo"_s, param.memberNo.toString()},
                           {u"memberCardId"_s, QpPayWireNumber(param.memberCardId)},
                           {u"memberCardName"_s, param.memberCardName.toString()},
                           {u"discountType"_s, QpPayWireNumber(param.discountType)},
                           {u"agreementId"_s, QpPayWireNumber(param.agreementId)},
                           {u"discount"_s, QpPayWireNumber(param.discount)},
                           {u"discountAmount"_s, shown},
                           {u"totalAmount"_s, QpPayWireNumber(param.totalAmount)},
                           {u"verifyCode"_s, m_verifyCode->text()},
                           {u"paymentAmount"_s, m_payOpt == 1 ? shown : QJsonValue(0)},
                           {u"paymentOnline"_s, m_payOpt == 0 ? m_methodTable->paymentOnline() : QJsonObject{{u"paymentTypeDicId"_s, 0}, {u"paymentOnline"_s, 0}}}};
    // The request head carries the parameter's uuid as uniqueId.
    const QJsonObject head{{u"uniqueId"_s, param.uuid.toString()}, {u"uniqueRequired"_s, u"false"_s}};
    sendPayment(QpApiPay::kQuickPass, QJsonObject{{u"head"_s, head}, {u"body"_s, body}},
                                 [this](const QpModelRef<QpParamQuickPay>& answer, bool succeeded) {
                                     afterQuickAnswer(answer, succeeded);
                                 });
}

void QpPayViewController::QRPay() {
    const QpModelQRDetail& detail = *m_qrDetail;
    const QpModelQRPay& pay = *detail.pay;
    // The same test as codeFactor, so the factor 1 and zero ids are sent exactly when the price
    // was not discounted.
    const bool hasDiscount = bool(detail.discount) && detail.discount->discount.has();
    const QJsonValue shown = m_price.toJson();
    const QJsonObject body{{u"accountType"_s, QpPayWireNumber(pay.accountType)},
                           {u"accountId"_s, QpPayWireNumber(pay.accountId)},
                           {u"discountId"_s, hasDiscount ? QpPayWireNumber(detail.discount->discountId) : QJsonValue(0)},
                           {u"discountType"_s, hasDiscount ? QpPayWireNumber(detail.discount->discountType) : QJsonValue(0)},
                           {u"discount"_s, hasDiscount ? QpPayWireNumber(detail.discount->discount) : QJsonValue(1)},
                           {u"discountAmount"_s, shown},
                           {u"paymentAmount"_s, m_payOpt == 1 ? shown : QJsonValue(0)},
                           {u"totalAmount"_s, QpPayWireNumber(pay.paymentAmount)},
                           {u"paymentOnline"_s, m_payOpt == 0 ? m_methodTable->paymentOnline() : QJsonObject{{u"paymentTypeDicId"_s, 0}, {u"paymentOnline"_s, 0}}}};
    sendPayment(QpApiPay::kQrcodePay, body, [this](const QpModelRef<QpParamQuickPay>& answer, bool succeeded) {
        // A pay code has no quick-pass parameter, so a fresh one is made to hold the tips, time
        // and order id that afterQuickAnswer copies and showResult reads.
        m_quickPassParam = QpModelRef<QpParamQuickPay>(QpParamQuickPay());
        afterQuickAnswer(answer, succeeded);
    });
}

void QpPayViewController::afterQuickAnswer(const QpModelRef<QpParamQuickPay>& answer, bool succeeded) {
    // The answer's fields are kept even when the call failed.
    if (answer) {
        QpParamQuickPay& param = m_quickPassParam.edit();
        param.tips = answer->tips;
        param.ctime = answer->ctime;
        param.orderId = answer->orderId;
    }
    if (!succeeded) return;
    // The balance has paid, so the paid notification leads through the base's observer to
    // showResult(true).
    if (m_payOpt == 1) return postPaid();
    // The provider takes over a moment after the answer; the notice waits over the window meanwhile.
    handOffLater(answer->parameter.toString());
    if (m_alert) m_alert->show();
}

void QpPayViewController::showResult(bool paid) {
    // A donation's success has already pushed the thank-you page.
    if (m_serviceFor == Donation) return;
    if (m_alert) m_alert->removeFromSuperview();
    QpNavigationController* nav = navigationController();
    if (!paid) {
        // An unpaid result goes to the order list, and only when a root frame exists.
        if (QpRootFrame::current()) pushOrderListOnFrame();
        return;
    }
    if (!nav) return;
    const QpParamQuickPay& param = *m_quickPassParam;
    // These inputs come from the copied answer fields, so they hold for both the quick pass and
    // the pay code.
    QVariantMap inputs{{u"iTime"_s, param.ctime.toString()},
                       {u"iCountDownNumber"_s, 30u},
                       {u"iCheckString"_s, param.tips.toString()},
                       {u"iOrderId"_s, param.orderId.json().toVariant()}};
    // The quick pass takes its names and amounts from its parameter with type 0; the pay code
    // takes them from the scanned detail and m_price with type 2, pushed without the trailing
    // false.
    if (m_serviceFor == QuickPass) {
        inputs.insert(u"iMerchantName"_s, param.merchantName.toString());
        inputs.insert(u"iShopName"_s, param.storeName.toString());
        inputs.insert(u"iCost"_s, param.totalAmount.money().toString());
        inputs.insert(u"iPrice"_s, param.discountAmount.money().toString());
        inputs.insert(u"type"_s, 0);
        QpPushScreen(nav, QpScreens::ShopQuickOpResult, inputs, false);
    } else {
        inputs.insert(u"iMerchantName"_s, m_qrDetail->pay->accountName.toString());
        inputs.insert(u"iCost"_s, m_qrDetail->pay->paymentAmount.money().toString());
        inputs.insert(u"iPrice"_s, m_price.toString());
        inputs.insert(u"type"_s, 2);
        QpPushScreen(nav, QpScreens::ShopQuickOpResult, inputs);
    }
}
