/*
 * Lets the customer enter an amount for a scanned pay code that carries none. viewDidLoad builds a
 * payee row with logo, name and full name, an amount field, a discounted-amount row, a privilege
 * row and the pay button. initView then fills them from m_qrDetail, so the detail must be set
 * before the view loads. Each accepted edit schedules checkDiscount, which multiplies the typed
 * amount by factor() and shows the result on the discount label and the pay button. payAction
 * writes the typed amount into the detail model and pushes the payment screen with it.
 */
#include "ScanPayViewController.h"
#include "QpMoneyCall.h"
#include "QpTextField.h"
#include "QpAutoLayOutEx.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpKeyboard.h"
#include "QpLabel.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpUtility.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(ScanPayViewController, QpStoryboards::Pay);

namespace {
// Delay from an accepted edit to the recomputation of the discounted amount and the pay button
// title.
constexpr qint64 kDiscountDelayMs = 500;
constexpr int kLogoSize = 60;
// Plain title of the pay button; checkDiscount puts the discounted amount and a space in front of
// it.
const QString kPayTitle = u"立即支付"_s;
}  // namespace

ScanPayViewController::ScanPayViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::ScanPay.nameString());
}

double ScanPayViewController::factor() const {
    // A code without a discount, or a discount without a factor, pays the full price.
    const QpModelRef<QpModelQRDiscount>& discount = m_qrDetail->discount;
    // has() tells a missing factor apart from one the server sent; with a factor of 0.8, a typed
    // 25 is multiplied to 20 in checkDiscount.
    return discount && discount->discount.has() ? discount->discount.toDouble() : 1.0;
}

void ScanPayViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, QpPalette::kMargin, 0, 0);
    layout->setSpacing(QpPalette::kGapTiny);

    auto* payee = new QWidget(this);
    QpPalette::fillBackground(payee, QpPalette::kWhite);
    auto* payeeRow = new QHBoxLayout(payee);
    payeeRow->setContentsMargins(QpPalette::kMarginWide, QpPalette::kHudMargin, QpPalette::kMarginWide, QpPalette::kHudMargin);
    m_image = new QpImageView(payee);
    m_image->setObjectName(u"image"_s);
    m_image->setContentMode(QpImageView::ContentMode::AspectFill);
    m_image->setFixedSize(kLogoSize, kLogoSize);
    auto* names = new QVBoxLayout;
    m_title = QpLabel::styled(payee, u"titleLable"_s, QpPalette::kFontTitle, QpPalette::kTextDark);
    m_subTitle = QpLabel::styled(payee, u"subTitleLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_title->setNumberOfLines(0);
    m_subTitle->setNumberOfLines(0);
    names->addWidget(m_title);
    names->addWidget(m_subTitle);
    payeeRow->addWidget(m_image);
    // The name column takes the width left beside the fixed 60-point logo.
    payeeRow->addLayout(names, 1);
    layout->addWidget(payee);

    m_priviledgeView = new QWidget(this);
    m_priviledgeView->setObjectName(u"priviledgeView"_s);
    QpPalette::fillBackground(m_priviledgeView, QpPalette::kWhite);
    m_priviledgeView->setFixedHeight(QpPalette::kRowHeight);
    auto* privilegeRow = new QHBoxLayout(m_priviledgeView);
    privilegeRow->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
    m_previledge = QpLabel::styled(m_priviledgeView, u"previledgeLable"_s, QpPalette::kFontBody, QpPalette::kBrandRed);
    privilegeRow->addWidget(m_previledge);

    auto* amountRow = new QWidget(this);
    QpPalette::fillBackground(amountRow, QpPalette::kWhite);
    // The amount row is taller than the other rows by kMarginWide, to fit the larger input font.
    amountRow->setFixedHeight(QpPalette::kRowHeight + QpPalette::kMarginWide);
    auto* amountLayout = new QHBoxLayout(amountRow);
    amountLayout->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
    auto* caption = QpLabel::styled(amountRow, u"inputCaption"_s, QpPalette::kFontCaption, QpPalette::kTextDark);
    caption->setText(u"付款金额"_s);
    auto* input = new QpTextField(u"请输入付款金额"_s, amountRow);
    input->setObjectName(u"inputTextFiled"_s);
    input->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An edit or paste that would leave more than an amount (a third decimal, a ninth whole digit) is refused.
    input->setKeypad(QpTextField::Keypad::Amount);
    input->setFontSize(QpPalette::kFontPicker);
    m_input = input;
    amountLayout->addWidget(caption);
    amountLayout->addWidget(m_input, 1);
    layout->addWidget(amountRow);

    m_discountView = new QWidget(this);
    m_discountView->setObjectName(u"discountView"_s);
    QpPalette::fillBackground(m_discountView, QpPalette::kWhite);
    m_discountView->setFixedHeight(QpPalette::kRowHeight);
    auto* discountRow = new QHBoxLayout(m_discountView);
    discountRow->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
    auto* discountCaption = QpLabel::styled(m_discountView, u"discountCaption"_s, QpPalette::kFontBody, QpPalette::kTextGrey);
    discountCaption->setText(u"优惠后金额"_s);
    m_discount = QpLabel::styled(m_discountView, u"discountLable"_s, QpPalette::kFontBody, QpPalette::kBrandRed);
    m_discount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    discountRow->addWidget(discountCaption);
    discountRow->addWidget(m_discount, 1);
    layout->addWidget(m_discountView);
    // The privilege row is created first but placed below the discount row; initView may pass both
    // rows to hideViewToCell.
    layout->addWidget(m_priviledgeView);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide, 0);
    m_payButton = new QpButton(kPayTitle, this);
    m_payButton->setObjectName(u"payButton"_s);
    m_payButton->setFontSize(QpPalette::kFontCaption);
    m_payButton->setFixedHeight(QpPalette::kButtonRowHeight);
    m_payButton->setTitleColor(QpPalette::kTextOnAccent);
    m_payButton->setTitleColor(QpPalette::kTextLight, QpButton::Disabled);
    m_payButton->setBackgroundColor(QpPalette::kBrandRed);
    // Enabled at first, so a tap on an empty field reaches payAction and its prompt; checkDiscount
    // disables it once an edit leaves no positive amount.
    m_payButton->setEnabled(true);
    buttonRow->addWidget(m_payButton);
    layout->addLayout(buttonRow);
    layout->addStretch();

    // Each accepted edit recomputes the discounted amount half a second later.
    connect(m_input, &QLineEdit::textChanged, this, [this] {
        QpDispatch::after(kDiscountDelayMs, this, [this] { checkDiscount(); });
    });
    // Runs after every widget exists, because it writes to the labels and connects the pay button.
    initView();
}

void ScanPayViewController::initView() {
    // The pay model is read without a check, so m_qrDetail must carry one by now.
    const QpModelQRPay& pay = *m_qrDetail->pay;
    cacheImageWithURL(m_image, pay.accountLogo.toString(), QpImages::named(u"ic_default_mid_image"_s));
    m_title->setText(pay.accountName.toString());
    m_subTitle->setText(pay.accountFullName.toString());
    const QpModelQRDiscount& discount = *m_qrDetail->discount;
    // A discount with a non-blank name fills the privilege row as "name:description"; otherwise
    // both rows go to hideViewToCell.
    if (!QpIsBlank(discount.name.toString())) {
        m_previledge->setText(u"%1:%2"_s.arg(discount.name.toString(), discount.mdescription.toString()));
    } else {
        hideViewToCell(m_priviledgeView, m_discountView);
    }
    connect(m_payButton, &QpButton::clicked, this, [this] { payAction(); });
}

void ScanPayViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"支付详情"_s));
}

void ScanPayViewController::checkDiscount() {
    const QpMoney amount = QpMoney::fromText(m_input->text());
    // Any amount not above a default QpMoney, such as 0, resets the label to 0.00, restores the
    // plain title and disables the button.
    if (amount > QpMoney()) {
        // The discounted text goes both to the discount label and in front of the button title,
        // for example 20 with a factor of 0.8 on 25.
        const QString discounted = amount.times(factor()).toString();
        m_payButton->setEnabled(true);
        m_discount->setText(discounted);
        m_payButton->setTitle(u"%1 %2"_s.arg(discounted, kPayTitle));
        // The highlighted state gets the same title, so a pressed button never shows an outdated
        // amount.
        m_payButton->setTitle(u"%1 %2"_s.arg(discounted, kPayTitle), QpButton::Highlighted);
    } else {
        m_discount->setText(u"0.00"_s);
        m_payButton->setTitle(kPayTitle);
        m_payButton->setTitle(kPayTitle, QpButton::Highlighted);
        m_payButton->setEnabled(false);
    }
}

void ScanPayViewController::payAction() {
    const QpMoney amount = QpMoney::fromText(m_input->text());
    // The field is read again rather than trusting the button state, since the button starts
    // enabled and checkDiscount runs only after the delay.
    if (!(amount > QpMoney())) {
        toast(u"请输入付款金额"_s);
        return;
    }
    // When QpRefusesTypedAmount refuses the amount, nothing is written and no screen is pushed.
    if (QpRefusesTypedAmount(amount)) return;
    QpModelQRDetail& detail = m_qrDetail.edit();
    // The full typed amount, not the discounted one, goes into both inputField and the pay model's
    // paymentAmount.
    detail.inputField = amount;
    detail.pay.edit().paymentAmount = amount;
    // The payment screen receives serviceFor 3 and the updated detail as its inputs.
    QpPushScreen(navigationController(), QpScreens::Pay,
                 {{u"serviceFor"_s, 3}, {u"qrDetail"_s, QVariant::fromValue(m_qrDetail)}});
}

void ScanPayViewController::mousePressEvent(QMouseEvent* event) {
    QpBaseViewController::mousePressEvent(event);
    // A press that no child widget takes reaches the page and ends editing in the amount field.
    QpKeyboard::endEditing(this);
}
