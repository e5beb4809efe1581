/*
 * Builds the form both account merge steps share and decides when its main button may be pressed.
 * The subclass passes its Texts to the constructor and implements actionMain, which the main
 * button runs. A QpVerifyCodeRequester on the code button sends the account field's current text
 * and, on success, sets m_isVeryfyGet; each edit of either field schedules evaluateMainButton,
 * which enables the main button only when both fields are non-blank and that flag is set. Presses
 * on the page's content end editing through the event filter.
 */
#include "QpAccountMergeBaseViewController.h"
#include "QpButtonCountDown.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpTextField.h"
#include "QpUtility.h"
#include "QpVerifyCodeRequester.h"
#include "QpViewLayer.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString kNotice = u"合并须知：“被合并账户”的交易记录，钱包，收藏，用户行为数据等信息将会合并到“主账户”信息上；"_s;
// The part of the notice setLableString draws in brand red; the rest keeps the dark text colour.
const QString kNoticeKey = u"合并须知："_s;
constexpr int kCodeButtonHeight = 30;
// Point size of the step's tip, whose tipKey part is highlighted the same way as the notice's key.
constexpr qreal kFontTip = 16;
}  // namespace

QpAccountMergeBaseViewController::QpAccountMergeBaseViewController(const Texts& texts, QWidget* parent)
    : QpBaseViewController(parent), m_texts(texts) {}

void QpAccountMergeBaseViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_page = new QpPage(this);
    // A touch on the background ends editing: on the sections' ground or on the grey below them (a press
    // that no control takes reaches the page's content).
    m_page->contentView()->installEventFilter(this);

    QWidget* notice = QpPage::section(m_page->column(), u"notice"_s);
    m_announcement = QpPage::label(notice, QpPalette::kFontBody, QpPalette::kTextDark);
    m_announcement->setObjectName(u"announcement"_s);
    setLableString(m_announcement, kNotice, QpPalette::kTextDark, QpPalette::font(QpPalette::kFontBody), kNoticeKey,
                   QpPalette::kBrandRed, QpPalette::font(QpPalette::kFontBody));
    notice->layout()->addWidget(m_announcement);

    QWidget* tipSection = QpPage::section(m_page->column(), u"tip"_s);
    m_tip = QpPage::label(tipSection, kFontTip, QpPalette::kTextDark);
    m_tip->setObjectName(u"tip"_s);
    setLableString(m_tip, m_texts.tip, QpPalette::kTextDark, QpPalette::font(kFontTip), m_texts.tipKey,
                   QpPalette::kBrandRed, QpPalette::font(kFontTip));
    tipSection->layout()->addWidget(m_tip);

    QWidget* form = QpPage::formSection(m_page->column(), u"fields"_s);
    m_account = new QpTextField(m_texts.placeholder, form);
    m_account->setObjectName(u"accountField"_s);
    QpPage::formRow(form, QString(), 0, QpPalette::kRowHeight)->addWidget(m_account);
    m_code = new QpTextField(QpUtility::NSlocalizedStingKey(u"请输入验证码"_s), form);
    m_code->setObjectName(u"codeField"_s);
    // The section is white already; a clear field leaves the hairline between the rows visible.
    m_account->setGround(QpPalette::kClear);
    m_code->setGround(QpPalette::kClear);
    m_codeButton = new QpButton(u"获取验证码"_s, form);
    m_codeButton->setObjectName(u"codeButton"_s);
    m_codeButton->setFontSize(QpPalette::kFontSmallButton);
    // The width comes from countDownButtonWidth; the height is fixed.
    m_codeButton->setFixedSize(countDownButtonWidth(m_codeButton), kCodeButtonHeight);
    m_codeButton->setTitleColor(QpPalette::kAccent);
    // The title turns grey whenever the button is disabled.
    m_codeButton->setTitleColor(QpPalette::kTextGrey, QpButton::Disabled);
    QpViewLayer::of(m_codeButton)->setCornerRadius(QpPalette::kRadiusButton);
    QpViewLayer::of(m_codeButton)->setBorderWidth(1);
    QpViewLayer::of(m_codeButton)->setBorderColor(QpPalette::kAccent);
    QHBoxLayout* codeRow = QpPage::formRow(form, QString(), 0, QpPalette::kRowHeight);
    codeRow->addWidget(m_code, 1);
    codeRow->addWidget(m_codeButton);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide, 0);
    m_main = QpPage::accentButton(m_page->columnWidget(), m_texts.mainTitle, u"mainButton"_s);
    // The same title in every state, so only the colours tell a disabled button apart.
    m_main->setTitle(m_texts.mainTitle, QpButton::Highlighted);
    m_main->setTitle(m_texts.mainTitle, QpButton::Disabled);
    m_main->setTitleColor(QpPalette::kTextOnAccentDisabled, QpButton::Disabled);
    m_main->setFixedHeight(QpPalette::kBarHeight);
    QpViewLayer::of(m_main)->setCornerRadius(QpPalette::kRadius);
    // Disabled until evaluateMainButton finds the rule met.
    m_main->setEnabled(false);
    buttonRow->addWidget(m_main);
    m_page->column()->addLayout(buttonRow);
    // The stretch keeps the sections and the button at the top of the column.
    m_page->column()->addStretch();

    // The account is read when a code is requested, not when the requester is built.
    m_requester = new QpVerifyCodeRequester(QpVerifyCodeKind::AccountMerge, this, [this] { return m_account->text(); });
    m_requester->attach(m_codeButton);
    // The flag is set here and never cleared by the code of this class.
    connect(m_requester, &QpVerifyCodeRequester::succeeded, this, [this] { m_isVeryfyGet = true; });

    // Each edit re-evaluates the rule half a second later; a later edit does not cancel an earlier one.
    auto scheduleRule = [this] { QpDispatch::after(kRuleDelayMs, this, [this] { evaluateMainButton(); }); };
    connect(m_account, &QLineEdit::textEdited, this, scheduleRule);
    connect(m_code, &QLineEdit::textEdited, this, scheduleRule);
    connect(m_main, &QpButton::clicked, this, [this] { actionMain(); });
}

void QpAccountMergeBaseViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"账户合并"_s));
}

void QpAccountMergeBaseViewController::evaluateMainButton() {
    // Nothing to enable before viewDidLoad has built the button.
    if (!m_main) return;
    m_main->setEnabled(!QpIsBlank(m_account->text()) && !QpIsBlank(m_code->text()) && m_isVeryfyGet);
}

void QpAccountMergeBaseViewController::endEditing() {
    if (m_account) m_account->clearFocus();
    if (m_code) m_code->clearFocus();
}

bool QpAccountMergeBaseViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only presses delivered to the content widget itself count; the event still goes on to the
    // base class, which decides whether it is consumed.
    if (m_page && watched == m_page->contentView() && event->type() == QEvent::MouseButtonPress) endEditing();
    return QpBaseViewController::eventFilter(watched, event);
}
