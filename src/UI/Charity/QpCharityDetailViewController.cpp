/*
 * Shows a charity project's page and the panel that leads to paying for it. viewDidLoad builds a
 * scrolling page (picture, name, figures, web story, bottom donate button) and a hidden amount
 * panel. Each viewWillAppear posts the project id, and on an answer handleData fills the page and
 * rebuilds the amount buttons. The donate button pops the panel up over the window. There the
 * amount buttons, the typed amount and the agreement tick together decide whether 去支付 is enabled,
 * and payment pushes the Pay screen with the chosen amount. Scrolling swaps the bar between clear
 * with yellow icons and solid with plain ones.
 */
#include "QpCharityDetailViewController.h"
#include "QpApiCharity.h"
#include "QpButton.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMoneyCall.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpPop.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSession.h"
#include "QpTextField.h"
#include "QpUtility.h"
#include "QpViewLayout.h"
#include "QpWebView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCharityDetailViewController, QpStoryboards::Charity);

namespace {
const QString kEnded = u"公益活动已结束，不能再捐赠"_s;
const QString kBadInput = u"输入有错误"_s;
constexpr int kFigureHeight = 44;
constexpr int kPanelRow = 40;
constexpr int kTick = 18;
constexpr int kDonationService = 0;
constexpr qint64 kLeastCents = 1;   // 0.01

// The figure under its caption, red at 14 points.
void setFigure(QpLabel* label, const QString& caption, const QString& figure) {
    setAttributedStrings(label, {caption, figure}, {std::nullopt, QpPalette::kBrandRed},
                         {std::nullopt, QpPalette::font(QpPalette::kFontBody)}, {});
}
}  // namespace

QpCharityDetailViewController::QpCharityDetailViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::CharityDetail.nameString());
}

// Takes down the amount panel through popClose when it was built, the same call actionCloseOption
// makes.
QpCharityDetailViewController::~QpCharityDetailViewController() {
    if (m_optionView) popClose(m_optionView);
}

// Both the page and the panel are built here, once. netRequest runs from viewWillAppear and its
// answer writes into widgets of both, so they must exist first.
void QpCharityDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    buildPage();
    buildOptionPanel();
}

void QpCharityDetailViewController::buildPage() {
    m_page = new QpPage(this);
    m_page->setDelegate(this);
    QVBoxLayout* column = m_page->column();
    column->setSpacing(QpPalette::kMargin);
    const int w = QpScreen::width();

    m_image = new QpImageView(m_page->columnWidget());
    m_image->setObjectName(u"ibImage"_s);
    m_image->setContentMode(QpImageView::ContentMode::AspectFill);
    // The picture is half the screen width tall, for example 187 on a 375-wide screen. barEdge
    // measures from this height.
    m_image->setFixedHeight(w / 2);
    column->addWidget(m_image);

    QWidget* info = QpPage::section(column, u"qpCharityInfo"_s);
    auto* infoColumn = static_cast<QVBoxLayout*>(info->layout());
    m_title = QpPage::label(info, QpPalette::kFontTitle, QpPalette::kTextDark, QpPage::Bold | QpPage::Wraps, u"ibTitle"_s);
    m_detail = QpPage::label(info, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Wraps, u"ibDetail"_s);
    infoColumn->addWidget(m_title);
    infoColumn->addWidget(m_detail);
    auto* figures = new QHBoxLayout;
    m_persons = QpPage::label(info, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Wraps, u"ibTotlePersons"_s);
    m_moneys = QpPage::label(info, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Wraps, u"ibTotleMoneys"_s);
    for (QpLabel* figure : {m_persons, m_moneys}) {
        figure->setTextAlignment(Qt::AlignCenter);
        figure->setMinimumHeight(kFigureHeight);
        figures->addWidget(figure, 1);
    }
    infoColumn->addLayout(figures);

    m_viewDetail = QpPage::section(column, u"ibViewDetail"_s);
    auto* story = static_cast<QVBoxLayout*>(m_viewDetail->layout());
    story->setContentsMargins(0, 0, 0, 0);
    m_webView = new QpWebView(m_viewDetail);
    m_webView->setObjectName(u"ibWebView"_s);
    // The web view is one point tall until its content reports a size. A zero-height report is
    // kept at 1 by the handler below.
    m_webView->setFixedHeight(1);
    story->addWidget(m_webView);
    // The story takes the height its content needs and scrolls with the page.
    connect(m_webView, &QpWebView::contentSizeChanged, this,
            [this](const QSize& size) { m_webView->setFixedHeight(qMax(1, size.height())); });
    m_viewDetail->hide();
    column->addStretch(1);

    QWidget* bar = m_page->bottomBar(QpPalette::kTabBarHeight);
    m_donate = QpPage::accentButton(bar, u"我要捐赠"_s, u"ibBtnDounation"_s);
    m_donate->setTitleColor(QpPalette::kTextLight, QpButton::Disabled);
    // The button stays off until handleData receives an answer whose status is set, and only this
    // button opens the option panel.
    m_donate->setEnabled(false);
    m_page->bottomBarRow()->addWidget(m_donate);
    connect(m_donate, &QpButton::clicked, this, [this] { actionShowOption(); });
}

void QpCharityDetailViewController::buildOptionPanel() {
    m_optionView = new QWidget(this);
    m_optionView->setObjectName(u"ibOptionView"_s);
    QpPalette::fillBackground(m_optionView, QpPalette::kWhite);
    // The panel is created hidden and appears only through popType in actionShowOption.
    m_optionView->hide();
    auto* column = new QVBoxLayout(m_optionView);
    column->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, QpPalette::kMarginWide);
    column->setSpacing(QpPalette::kMargin);

    auto* head = new QHBoxLayout;
    QpLabel* title = QpPage::label(m_optionView, QpPalette::kFontCaption, QpPalette::kTextDark, QpPage::Bold,
                                   u"qpOptionTitle"_s);
    title->setText(u"选择捐赠金额"_s);
    head->addWidget(title);
    auto* close = new QpButton(u"关闭"_s, m_optionView);
    close->setObjectName(u"qpOptionClose"_s);
    close->setFontSize(QpPalette::kFontBody);
    close->setTitleColor(QpPalette::kTextGrey);
    close->setFixedHeight(kPanelRow);
    connect(close, &QpButton::clicked, this, [this] { actionCloseOption(); });
    head->addStretch(1);
    head->addWidget(close);
    column->addLayout(head);

    m_optionList = new QWidget(m_optionView);
    m_optionList->setObjectName(u"ibOptionListView"_s);
    column->addWidget(m_optionList);

    m_inputOther = new QpTextField(u"其他金额"_s, m_optionView);
    m_inputOther->setObjectName(u"ibInputOther"_s);
    m_inputOther->setGround(QpPalette::kPageGrey);
    m_inputOther->setKeypad(QpTextField::Keypad::Amount);
    m_inputOther->setFixedHeight(kPanelRow);
    // Only the user's typing counts as a change: emptying the field for a chosen button does not.
    connect(m_inputOther, &QLineEdit::textEdited, this, [this] { actionOtherChnage(); });
    column->addWidget(m_inputOther);

    m_viewAgree = new QWidget(m_optionView);
    m_viewAgree->setObjectName(u"ibViewAgree"_s);
    auto* agree = new QHBoxLayout(m_viewAgree);
    agree->setContentsMargins(0, 0, 0, 0);
    agree->setSpacing(QpPalette::kGapSmall);
    m_agreement = new QpButton(m_viewAgree);
    m_agreement->setObjectName(u"ibButtonAgreement"_s);
    m_agreement->setImage(QpImages::named(u"ic_selected_cg"_s));
    m_agreement->setImage(QpImages::named(u"ic_selected_cy"_s), QpButton::Selected);
    m_agreement->setFixedSize(kTick + QpPalette::kMargin, kTick + QpPalette::kMargin);
    connect(m_agreement, &QpButton::clicked, this, [this] { actionAgreement(); });
    auto* read = QpPage::label(m_viewAgree, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Plain);
    read->setText(u"我已阅读并同意"_s);
    m_protocol = new QpButton(u"《岚禾公益用户协议》"_s, m_viewAgree);
    m_protocol->setObjectName(u"qpProtocol"_s);
    m_protocol->setFontSize(QpPalette::kFontSmall);
    m_protocol->setTitleColor(QpPalette::kBrandRed);
    connect(m_protocol, &QpButton::clicked, this, [this] { actionProtocal(); });
    agree->addWidget(m_agreement);
    agree->addWidget(read);
    agree->addWidget(m_protocol);
    agree->addStretch(1);
    column->addWidget(m_viewAgree);

    m_payment = QpPage::accentButton(m_optionView, u"去支付"_s, u"ibButtonPayment"_s);
    m_payment->setTitleColor(QpPalette::kTextLight, QpButton::Disabled);
    m_payment->setFixedHeight(QpPalette::kBarHeight);
    // The button stays off until the tick and an amount are both present; actionAgreement and
    // checkOptionInput switch it.
    m_payment->setEnabled(false);
    connect(m_payment, &QpButton::clicked, this, [this] { actionPayment(); });
    column->addWidget(m_payment);
}

void QpCharityDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNaviMoreItems({QpNaviMoreCode::Home, QpNaviMoreCode::Share});
    // The project's picture starts at the window's top, under the see-through bar.
    if (QpNavigationController* nav = navigationController()) nav->setContentUnderBar(this, true);
    // Picks the bar from the current scroll, so a screen coming back scrolled down keeps the solid
    // bar; before the page exists the clear bar is used. For example, with a 200-point picture and
    // a 50-point bar the edge is 150, so an offset of 120 keeps the bar clear and 160 turns it
    // solid.
    setBar(!m_page || m_page->contentOffset().y() <= barEdge());
    // The project is requested on every appearance, so coming back from the payment or agreement
    // screen refreshes the figures.
    netRequest();
}

qreal QpCharityDetailViewController::barEdge() const {
    // Returns the scroll offset at which the picture's bottom meets the bar's bottom. Without a
    // picture the edge is negative, so an unscrolled page already gets the solid bar.
    return (m_image ? m_image->height() : 0) - QpPalette::kBarHeight;
}

void QpCharityDetailViewController::setBar(bool overPicture) {
    // Yellow icons on the clear bar over the picture; the plain ones once the bar is white.
    m_overPicture = overPicture;
    // The handler keeps a guarded pointer, so a tap after the screen is gone does nothing. It
    // takes only the Share entry of the more menu and returns false for every other event, back
    // included.
    QPointer<QpCharityDetailViewController> self(this);
    setNavigationTitle(u""_s, QpNaviTitleStyle::Text, 0,
                       {overPicture ? QpNaviItemCode::BackYellow : QpNaviItemCode::Back},
                       {overPicture ? QpNaviItemCode::MoreYellow : QpNaviItemCode::More},
                       [self](unsigned event, int index) {
                           if (!self || event != QpNaviEvent::MoreItem || index != QpNaviMoreCode::Share) return false;
                           QpSession::share(self->m_datas);
                           return true;
                       });
    setNaviAlpha(overPicture ? 0 : 1);
}

void QpCharityDetailViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    // Leaving closes the panel and sets the bar solid again, so the next screen does not inherit
    // the clear one.
    actionCloseOption();
    setNaviAlpha(1);
}

void QpCharityDetailViewController::scrollViewDidScroll(QpScrollView* scrollView) {
    const bool over = scrollView->contentOffset().y() <= barEdge();
    // setBar rebuilds the title items, so it runs only when the offset crosses barEdge, not on
    // every scroll step.
    if (over != m_overPicture) setBar(over);
}

void QpCharityDetailViewController::netRequest() {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiCharity::kGetPublicWelfareDetail, {{u"publicWelfareId"_s, QJsonValue::fromVariant(m_publicWelfareId)}},
        guarded([this](const QpModelRef<QpModelCharityDetail>& answer, const QpError& error, const QpResponse& response) {
            // loadingHide runs for every answer, errors included. On an error or a response marked
            // handled, m_datas and the page stay as they were.
            loadingHide();
            if (error || response.handled()) return;   // the page keeps what it showed
            m_datas = answer;
            handleData();
        }));
}

void QpCharityDetailViewController::handleData() {
    // The answer must carry publicWelfare. Every field below comes from it except the amount
    // options.
    const QpModelCharityDetailItem& project = *m_datas->publicWelfare;
    // The old picture is cleared first, so a blank logo leaves it empty instead of showing the
    // previous project's.
    m_image->setImage(QImage());
    if (!QpIsBlank(project.logo.toString())) cacheImageWithURL(m_image, project.logo.toString(), QImage());
    m_title->setText(project.name.toString());
    m_detail->setText(project.desc.toString());
    setFigure(m_persons, u"捐款人数\n"_s, QString::number(project.totalUsers.toLongLong()));
    setFigure(m_moneys, u"捐款总额\n"_s, project.totalAmount.money().toString());

    const QString story = project.detailUrl.toString();
    m_viewDetail->setVisible(!QpIsBlank(story));
    if (!QpIsBlank(story)) m_webView->loadRequest(QUrl(story.trimmed()));

    // Without an agreement there is nothing to accept: the tick counts as given.
    const bool hasAgreement = !QpIsBlank(project.protocolUrl.toString());
    m_viewAgree->setVisible(hasAgreement);
    // With an agreement the tick keeps whatever state it had, so a tick given before a refresh
    // survives.
    if (!hasAgreement) m_agreement->setSelected(true);

    m_donate->setEnabled(project.status);
    // An ended project disables 我要捐赠 and returns before rebuildOptions, so the amount buttons are
    // not rebuilt.
    if (!project.status) {
        toast(kEnded);
        return;
    }
    rebuildOptions();
}

void QpCharityDetailViewController::rebuildOptions() {
    // The previous answer's buttons are deleted first, so repeated answers do not stack
    // duplicates.
    for (QWidget* child : m_optionList->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    const auto& options = m_datas->optionList;
    for (qsizetype i = 0; i < options.size(); ++i) {
        auto* button = new QpButton(options.at(i).amount.money().toString(), m_optionList);
        button->setObjectName(u"qpOption%1"_s.arg(i));
        // The tag is the button's index in optionList. optionButtons picks buttons by it, and
        // donationAmount reads the amount back through it.
        button->setProperty("tag", int(i));
        button->setFontSize(QpPalette::kFontBody);
        button->setTitleColor(QpPalette::kTextGrey);
        button->setTitleColor(QpPalette::kBrandRed, QpButton::Selected);
        button->setBackgroundImage(QpImages::named(u"ic_btm_unselected"_s));
        button->setBackgroundImage(QpImages::named(u"ic_btm_selected"_s), QpButton::Selected);
        connect(button, &QpButton::clicked, this, [this, button] { actionOption(button); });
        button->show();
    }
    // Rounds up to whole rows: 7 options at 3 per row give (7 + 2) / 3 = 3 rows, so the height is
    // 3 option heights plus 2 gaps. No options give a height of 0.
    const int rows = int((options.size() + kOptionsPerRow - 1) / kOptionsPerRow);
    m_optionList->setFixedHeight(rows > 0 ? rows * kOptionHeight + (rows - 1) * kOptionGap : 0);
    const int width = QpScreen::width() - QpPalette::kMarginWide * 2;
    m_optionList->setFixedWidth(width);
    layoutLinerDirection(m_optionList, 0, 0, kOptionGap, kOptionsPerRow, 3, 0, 0, kOptionHeight);
}

QList<QpButton*> QpCharityDetailViewController::optionButtons() const {
    QList<QpButton*> buttons;
    if (!m_optionList) return buttons;
    // Only buttons carrying a tag count, which leaves out any other child of the list.
    for (QpButton* button : m_optionList->findChildren<QpButton*>(Qt::FindDirectChildrenOnly))
        if (button->property("tag").isValid()) buttons.append(button);
    return buttons;
}

bool QpCharityDetailViewController::optionShown() const { return m_optionView && popFrame(m_optionView); }

void QpCharityDetailViewController::actionShowOption() {
    // The panel is fixed to its size-hint height before it pops up, so it fits the current number
    // of option rows.
    m_optionView->adjustSize();
    m_optionView->setFixedHeight(m_optionView->sizeHint().height());
    popType(m_optionView, 1, nullptr, window(), 1, 1.0, 2, 0, QpEdgeInsets{}, {}, {});
}

void QpCharityDetailViewController::actionCloseOption() {
    if (m_inputOther) m_inputOther->clearFocus();
    if (m_optionView) popClose(m_optionView);
}

void QpCharityDetailViewController::actionOption(QpButton* button) {
    // Tapping the chosen button again unselects it. Selecting one unselects the others and empties
    // the typed amount, so at most one source of amount is active.
    button->setSelected(!button->isSelected());
    for (QpButton* other : optionButtons())
        if (other != button) other->setSelected(false);
    m_inputOther->clearFocus();
    m_inputOther->clear();
    checkOptionInput();
}

void QpCharityDetailViewController::actionOtherChnage() {
    // Typing cancels any chosen button, so erasing the field down to nothing leaves no amount at
    // all.
    for (QpButton* button : optionButtons()) button->setSelected(false);
    checkOptionInput();
}

void QpCharityDetailViewController::actionAgreement() {
    m_agreement->setSelected(!m_agreement->isSelected());
    // checkOptionInput below recomputes the same button from both the tick and the amount.
    m_payment->setEnabled(m_agreement->isSelected());
    checkOptionInput();
}

void QpCharityDetailViewController::checkOptionInput() {
    bool chosen = false;
    // The button is enabled only with the tick and either a chosen button or a typed amount of at
    // least one cent.
    for (QpButton* button : optionButtons()) chosen = chosen || button->isSelected();
    // The typed amount is read as cents: 0.005 is no amount, letters read as 0.
    const bool typed = QpMoney::fromText(m_inputOther->text()).cents() >= kLeastCents;
    m_payment->setEnabled(m_agreement->isSelected() && (chosen || typed));
}

std::optional<QpMoney> QpCharityDetailViewController::donationAmount() const {
    // A selected button with an amount wins over the typed text, and only the first selected
    // button is looked at. When neither gives a usable amount, the result is nullopt.
    for (QpButton* button : optionButtons()) {
        if (!button->isSelected()) continue;
        const int tag = button->property("tag").toInt();
        if (m_datas && !m_datas->optionList.isNull(tag) && m_datas->optionList.at(tag).amount.has())
            return m_datas->optionList.at(tag).amount.money();
        break;   // a button without its amount: the typed one decides
    }
    const QpMoney typed = QpMoney::fromText(m_inputOther->text());
    if (typed.cents() >= kLeastCents) return typed;
    return std::nullopt;
}

void QpCharityDetailViewController::actionPayment() {
    const std::optional<QpMoney> amount = donationAmount();
    // With no usable amount the screen shows 输入有错误 and stops. QpRefusesTypedAmount returning true
    // also stops before the Pay screen.
    if (!amount) {
        toast(kBadInput);
        return;
    }
    if (QpRefusesTypedAmount(*amount)) return;
    // m_datas is set here, because the panel opens only from 我要捐赠, which handleData enables after
    // storing the answer.
    const QpModelCharityDetailItem& project = *m_datas->publicWelfare;
    // Hands Pay the donation service code, the amount as a QpMoney variant, the merchant's name
    // and the project's id, under the keys given here.
    QpPushScreen(navigationController(), QpScreens::Pay,
                 {{u"serviceFor"_s, kDonationService},
                  {u"price"_s, QVariant::fromValue(*amount)},
                  {u"merchatName"_s, project.merchantName.toString()},
                  {u"publicWelfareId"_s, project.publicWelfareId.json().toVariant()}});
}

void QpCharityDetailViewController::actionProtocal() {
    // The key matches the agreement screen's protocalUrl property, which that screen loads in
    // viewDidLoad. m_datas is set here because this button lives in the panel.
    QpPushScreen(navigationController(), QpScreens::CharityAgreement,
                 {{u"protocalUrl"_s, m_datas->publicWelfare->protocolUrl.toString()}});
}
