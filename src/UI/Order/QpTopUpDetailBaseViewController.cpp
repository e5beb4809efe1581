/*
 * Builds the shared top-up order-detail page and fills its parts from the order group the base
 * controller holds. viewDidLoad creates the scrolling page and its bottom bar, and buildPage adds
 * the sections in a fixed order, keeping the card and pay labels by tag in m_cardParts and
 * m_payParts. Subclasses then add footer buttons and an optional voucher row, and call the show
 * and set methods once data is in. The page and bar start hidden: revealPage shows the page, and
 * placeFooter shows the bar only after that reveal and only while m_footerTobottom is 0.
 * initButtonAction wires only the buttons already in m_buttons, so it has to follow
 * addFooterButton.
 */
#include "QpTopUpDetailBaseViewController.h"
#include "QpButton.h"
#include "QpControlBlockEvent.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMoney.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Extra spacing between trade lines, handed to setParagraph by setTradeLines.
constexpr int kTradeLineSpacing = 8;

// Adds a caption row to section and tags its value label, so the row can be found by tag as well
// as through the returned pointer; addMerchantVoucherRow treats this value's parent widget as the
// row to move.
QpLabel* taggedAmountRow(QWidget* section, int tag, const QString& caption) {
    QpLabel* value = QpPage::captionRow(section, caption);
    QpViewTag::setTag(value, tag);
    return value;
}

}  // namespace

QpTopUpDetailBaseViewController::QpTopUpDetailBaseViewController(QWidget* parent)
    : QpOrderDetailBaseViewController(parent) {}

void QpTopUpDetailBaseViewController::viewDidLoad() {
    QpOrderDetailBaseViewController::viewDidLoad();
    m_page = new QpPage(this);
    QVBoxLayout* page = m_page->column();
    // The sections come first, then a stretch so they pack at the top of the column; the bar's own
    // stretch is added before any button, so buttons added later by addFooterButton line up at its
    // right end.
    buildPage(page);
    page->addStretch(1);

    m_footer = m_page->bottomBar(kBarHeight);
    // The cast assumes the bar made by bottomBar is laid out with a QHBoxLayout.
    m_footerButtons = static_cast<QHBoxLayout*>(m_footer->layout());
    m_footerButtons->setSpacing(QpPalette::kMargin);
    m_footerButtons->addStretch(1);
    // Page and action bar stay hidden until the first successful load.
    m_page->hide();
    m_footer->hide();
}

// Sections are created in page order (status, order info, phone, card info, notice, pay info);
// tags restart at 1001 in each section, so a tag names a part only within its own container.
void QpTopUpDetailBaseViewController::buildPage(QVBoxLayout* page) {
    m_statusView = QpPage::section(page, u"statusView"_s);
    m_status = QpPage::label(m_statusView, QpPalette::kFontTitle, QpPalette::kAccent);
    QpViewTag::setTag(m_status, 1001);
    m_countdown = QpPage::label(m_statusView, QpPalette::kFontBody, QpPalette::kTextGrey);
    QpViewTag::setTag(m_countdown, 1002);
    // Hidden until something shows it; the base reaches this label through countdownLabel.
    m_countdown->hide();
    m_statusView->layout()->addWidget(m_status);
    m_statusView->layout()->addWidget(m_countdown);

    m_orderInfoView = QpPage::section(page, u"orderInfoView"_s);
    m_tradeLines = QpPage::label(m_orderInfoView, QpPalette::kFontBody, QpPalette::kTextGrey);
    QpViewTag::setTag(m_tradeLines, 1001);
    m_orderInfoView->layout()->addWidget(m_tradeLines);

    m_phoneView = QpPage::section(page, u"phoneView"_s);
    m_phone = QpPage::textButton(m_phoneView);
    QpViewTag::setTag(m_phone, 1001);

    m_cardInfoView = QpPage::section(page, u"cardInfoView"_s);
    // The cast assumes a vertical section layout, so the two horizontal lines stack above labels
    // 1003 and 1004.
    auto* card = static_cast<QVBoxLayout*>(m_cardInfoView->layout());
    m_cardFirstLine = new QHBoxLayout;
    m_cardFirstLine->setSpacing(QpPalette::kMargin);
    card->addLayout(m_cardFirstLine);
    m_cardSecondLine = new QHBoxLayout;   // empty while label 1002 sits on the first line
    card->addLayout(m_cardSecondLine);
    // Label 1001 goes on the first line and is re-sized with setFontSize, 1002 starts on the
    // second line (setCardNumberBesideName can move it), and 1003 and 1004 each take a row of
    // their own below.
    for (int tag : {1001, 1002, 1003, 1004}) {
        QpLabel* part = QpPage::label(m_cardInfoView, QpPalette::kFontBody, QpPalette::kTextDark);
        QpViewTag::setTag(part, tag);
        m_cardParts.insert(tag, part);
        if (tag == 1001) {
            part->setFontSize(QpPalette::kFontBody, true);
            m_cardFirstLine->addWidget(part);
        } else if (tag == 1002) {
            m_cardSecondLine->addWidget(part);
        } else {
            card->addWidget(part);
        }
    }
    // Created after the loop, so the recharge-amount row sits below all four card labels.
    m_rechargePrice = QpPage::captionRow(m_cardInfoView, u"充值金额"_s);
    m_rechargePrice->setObjectName(u"rechargePrice"_s);
    m_rechargePrice->setTextColor(QpPalette::kAccent);

    m_desView = QpPage::section(page, u"desView"_s);
    QpLabel* caption = QpPage::label(m_desView, QpPalette::kFontBody, QpPalette::kTextDark);
    QpViewTag::setTag(caption, 1001);
    caption->setText(u"温馨提示"_s);
    m_notice = QpPage::label(m_desView, QpPalette::kFontSmall, QpPalette::kTextGrey);
    QpViewTag::setTag(m_notice, 1002);
    m_desView->layout()->addWidget(caption);
    m_desView->layout()->addWidget(m_notice);
    m_desView->hide();   // until a notice is set

    m_payInfoView = QpPage::section(page, u"payInfoView"_s);
    m_payParts.insert(1001, taggedAmountRow(m_payInfoView, 1001, u"订单金额"_s));
    m_payParts.insert(1002, taggedAmountRow(m_payInfoView, 1002, u"福利支付"_s));
    // The invoiceable line goes in last; addMerchantVoucherRow inserts its row just above it, so
    // this line always closes the box.
    QpLabel* invoiceable = QpPage::label(m_payInfoView, QpPalette::kFontBody, QpPalette::kTextDark);
    QpViewTag::setTag(invoiceable, 1003);
    invoiceable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_payInfoView->layout()->addWidget(invoiceable);
    m_payParts.insert(1003, invoiceable);
}

// Needs buildPage to have run, since it looks up label 1003 in m_payParts; a second call would add
// another row and replace entry 1010.
void QpTopUpDetailBaseViewController::addMerchantVoucherRow() {
    QpLabel* value = taggedAmountRow(m_payInfoView, 1010, u"商户券支付"_s);
    // Above the invoiceable line, which closes the box.
    auto* box = static_cast<QVBoxLayout*>(m_payInfoView->layout());
    QWidget* row = value->parentWidget();
    // The row is taken out first so indexOf reports the invoiceable label's place without it: with
    // amount, welfare and invoiceable at 0, 1 and 2, the voucher row goes in at 2 and the
    // invoiceable label moves to 3.
    box->removeWidget(row);
    box->insertWidget(box->indexOf(m_payParts.value(1003)), row);
    m_payParts.insert(1010, value);
}

// The same title is set for the normal and highlighted states; a repeated tag replaces the entry
// in m_buttons, but the earlier button stays in the bar.
QpButton* QpTopUpDetailBaseViewController::addFooterButton(int tag, const QString& title, int style) {
    QpButton* button = QpPage::barButton(m_footer);
    QpViewTag::setTag(button, tag);
    button->setTitle(title, QpButton::Normal);
    button->setTitle(title, QpButton::Highlighted);
    setButtonStyle(button, style);
    m_footerButtons->addWidget(button);
    m_buttons.insert(tag, button);
    return button;
}

void QpTopUpDetailBaseViewController::viewWillAppear(bool animated) {
    QpOrderDetailBaseViewController::viewWillAppear(animated);
    // The bar shows a back item and a more item; the handler returns false for every event.
    setNavigationTitle(QpNaviTitle(screenTitle()), QpNaviTitleStyle::Text, QpNaviBackItem(0),
                       QpNaviItems{QpNaviItemCode::Back}, QpNaviItems{QpNaviItemCode::More},
                       [](unsigned, int) { return false; });
}

void QpTopUpDetailBaseViewController::footerAction(int tag) {
    // Only tag 1001 has an action here, passed to processBtnAction with its button; subclasses
    // override this for their other tags.
    if (tag == 1001) processBtnAction(m_buttons.value(tag));
}

void QpTopUpDetailBaseViewController::initButtonAction() {
    // Each button is connected with its tag captured by value; footerAction looks the button up
    // again by tag when the tap comes.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        const int tag = it.key();
        handleEvent(it.value(), QpControlEvent::TouchUpInside, [this, tag](QWidget*) { footerAction(tag); });
    }
}

void QpTopUpDetailBaseViewController::revealPage() {
    m_page->show();
    // m_footerShown is set before placeFooter, so the bar can appear only from now on, and only if
    // its offset is 0.
    m_footerShown = true;
    placeFooter();
}

void QpTopUpDetailBaseViewController::setFooterTobottom(int bottom) {
    // For example kBarOutOfView (-49) hides the bar even after revealPage, and 0 brings it back
    // once the page has been revealed.
    m_footerTobottom = bottom;
    placeFooter();
}

void QpTopUpDetailBaseViewController::placeFooter() { m_footer->setVisible(m_footerShown && m_footerTobottom == 0); }

void QpTopUpDetailBaseViewController::setStatusText(const QString& text) { m_status->setText(text); }

QString QpTopUpDetailBaseViewController::tradeNumber() const {
    const QpNumber& id = orderGroup()->order->orderId;
    // Empty when the order has no id; otherwise the id as a decimal integer.
    return id.has() ? QString::number(id.toLongLong()) : QString();
}

void QpTopUpDetailBaseViewController::setTradeLines(const QStringList& lines) {
    // The trade-number line always comes first, even when lines is empty; without an id it shows
    // only its caption.
    setParagraph(m_tradeLines, (QStringList{u"交  易  号："_s + tradeNumber()} + lines).join(u'\n'), kTradeLineSpacing);
}

void QpTopUpDetailBaseViewController::setNotice(const QString& text) {
    m_notice->setText(text);
    // The box is hidden whenever QpIsBlank holds for the text, and a later non-blank text shows it
    // again.
    m_desView->setHidden(QpIsBlank(text));
}

void QpTopUpDetailBaseViewController::setCardName(const QString& text) {
    QpLabel* name = m_cardParts.value(1001);
    name->setText(text);
    name->setHidden(text.isEmpty());   // a number beside it then starts the line
}

void QpTopUpDetailBaseViewController::setCardNumberBesideName(bool beside) {
    QpLabel* number = m_cardParts.value(1002);
    // The label is removed from both lines first (removeWidget does nothing on a layout that lacks
    // it), so it ends up in exactly one; beside the name it gets stretch 1 and takes the rest of
    // the first line.
    m_cardFirstLine->removeWidget(number);
    m_cardSecondLine->removeWidget(number);
    if (beside) m_cardFirstLine->addWidget(number, 1);
    else m_cardSecondLine->addWidget(number);
}

void QpTopUpDetailBaseViewController::showRechargePrice() {
    // Uses the order's totalAmount, while showPayBox uses discountAmount as the order amount.
    m_rechargePrice->setText(orderGroup()->order->totalAmount.money().toString());
}

void QpTopUpDetailBaseViewController::showPhone() {
    const QString phone = orderGroup()->merchant->phoneNo.toString();
    // Collapsed, what follows moves up under orderInfoView; a later load with a number shows it again.
    m_phoneView->setHidden(QpIsBlank(phone));
    // Only a non-blank number reaches setDialButton.
    if (!QpIsBlank(phone)) setDialButton(m_phone, phone);
}

void QpTopUpDetailBaseViewController::showPayBox() {
    const auto& group = *orderGroup();
    // The amounts are read again on each call; the invoiceable figure is paid minus welfare, so
    // 100.00 paid with 30.00 in welfare shows 70.00.
    const QpMoney paid = group.order->discountAmount.money();
    const QpMoney welfare = group.payInfo->payedWelfare.money();
    m_payParts.value(1001)->setText(paid.toString());
    m_payParts.value(1002)->setText(welfare.toString());
    setInvoiceableLine(m_payParts.value(1003), (paid - welfare).toString());
    // The voucher row exists only after addMerchantVoucherRow, so otherwise the lookup gives null
    // and the row is skipped; a missing voucher amount shows 0.00.
    if (QpLabel* vouchers = m_payParts.value(1010)) {
        const QpAmount& value = group.payInfo->payedMerchantVoucher;
        vouchers->setText(value.has() ? value.money().toString() : u"0.00"_s);
    }
}
