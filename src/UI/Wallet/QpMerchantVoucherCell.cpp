/*
 * Lays out a merchant-voucher row by hand: a wrapping bold title, an optional wrapping
 * description, and a bottom row with the price on the left and the two framed buttons on the
 * right. configCell sets the texts and lays out at once, and resizeEvent lays out again at each
 * new width. fittingHeight adds up the same stack of heights from a given screen width, so a list
 * can size rows without showing a cell. The buttons pass the stored index path to the delegate and
 * do nothing while no delegate is set.
 */
#include "QpMerchantVoucherCell.h"
#include "QpBorderIBnspectable.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpModelMerchantVoucherItem.h"
#include "QpPalette.h"
#include "QpUtility.h"
#include "QpViewLayer.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kTitleInset = 70;         // the title's width is the screen's less this
constexpr int kDescriptionInset = 28;   // and the description's less this
// The vertical pieces from top to bottom; fittingHeight and layoutParts add them in the same
// order.
constexpr int kTop = 12;
constexpr int kGap = 6;
constexpr int kButtonRow = 30;
constexpr int kButtonWidth = 64;
constexpr int kBottom = 12;

// The title and the 1 px border take the same colour, with small rounded corners.
QpButton* framedButton(QWidget* parent, const QString& name, const QString& title, const QColor& color) {
    auto* button = new QpButton(title, parent);
    button->setObjectName(name);
    button->setFontSize(QpPalette::kFontSmall);
    button->setTitleColor(color);
    setBorderWidth(button, 1);
    setBorderColor(button, color);
    QpViewLayer::of(button)->setCornerRadius(QpPalette::kRadiusSmall);
    return button;
}

// An empty label takes no height, which is what removes the description and its gap; otherwise it
// takes at least one line's height even if heightForWidth reports less.
int textHeight(const QpLabel* label, int width) {
    if (label->text().isEmpty()) return 0;
    return qMax(label->heightForWidth(width), label->fontMetrics().height());
}
}  // namespace

QpMerchantVoucherCell::QpMerchantVoucherCell() : QpTableViewCell(Style::Default, kIdentifier) {
    setShowsSeparator(true);
    setSeparatorInset(QpEdgeInsets(0, 0, 0, 0));
    m_title = QpLabel::styled(contentView(), u"titleLable"_s, QpPalette::kFontCaption, QpPalette::kTextDark, true);
    m_title->setNumberOfLines(0);
    m_des = QpLabel::styled(contentView(), u"desLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_des->setNumberOfLines(0);
    m_price = QpLabel::styled(contentView(), u"priceLable"_s, QpPalette::kFontTitle, QpPalette::kBrandRed, true);
    m_detail = framedButton(contentView(), u"detailBtn"_s, u"明细"_s, QpPalette::kTextGrey);
    m_recharge = framedButton(contentView(), u"rechargeBtn"_s, u"充值"_s, QpPalette::kBrandRed);
    connect(m_detail, &QAbstractButton::clicked, this, [this] {
        if (m_delegate) m_delegate->detailClick(m_rowIndexPath);
    });
    connect(m_recharge, &QAbstractButton::clicked, this, [this] {
        if (m_delegate) m_delegate->rechargeClick(m_rowIndexPath);
    });
}

QString QpMerchantVoucherCell::descriptionText(const QpModelMerchantVoucherItem& item) {
    const QString prompt = item.prompt.toString();
    return QpIsBlank(prompt) ? QString() : u"描述：%1"_s.arg(prompt);
}

void QpMerchantVoucherCell::configCell(const QpModelMerchantVoucherItem& item) {
    m_title->setText(item.merchantName.toString());
    m_des->setText(descriptionText(item));
    // walletItem is dereferenced, so every item passed in must carry one.
    m_price->setText(item.walletItem->money.money().toString());
    layoutParts();
}

int QpMerchantVoucherCell::fittingHeight(int screenWidth) const {
    const int title = textHeight(m_title, screenWidth - kTitleInset);
    const int des = textHeight(m_des, screenWidth - kDescriptionInset);
    // For example, a 20 px title and a 34 px description give 12+20+6+34+6+30+12 = 120; with no
    // description, 12+20+6+30+12 = 86.
    return kTop + title + (des > 0 ? kGap + des : 0) + kGap + kButtonRow + kBottom;
}

void QpMerchantVoucherCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    layoutParts();
}

void QpMerchantVoucherCell::layoutParts() {
    // Uses the content width rather than the screen width fittingHeight gets, so the two heights
    // agree only when the row spans the screen.
    const int w = contentView()->width();
    // The left margin is 14, half the description inset, so the description is centred with width
    // w-28, and the title, of width w-70, ends 56 from the right edge.
    const int left = kDescriptionInset / 2;
    const int titleHeight = textHeight(m_title, w - kTitleInset);
    // qMax keeps the widths from going negative while the cell is narrower than the insets.
    m_title->setGeometry(left, kTop, qMax(0, w - kTitleInset), titleHeight);
    int y = kTop + titleHeight;
    const int desHeight = textHeight(m_des, w - kDescriptionInset);
    // The description is placed even when it is empty; it is then only hidden, and its gap is
    // skipped.
    m_des->setGeometry(left, y + kGap, qMax(0, w - kDescriptionInset), desHeight);
    m_des->setVisible(desHeight > 0);
    if (desHeight > 0) y += kGap + desHeight;
    y += kGap;
    // The buttons are right-aligned: recharge ends 14 from the edge, details sits one button width
    // plus kMargin to its left, and the price takes the width left over.
    m_recharge->setGeometry(w - left - kButtonWidth, y, kButtonWidth, kButtonRow);
    m_detail->setGeometry(w - left - 2 * kButtonWidth - QpPalette::kMargin, y, kButtonWidth, kButtonRow);
    m_price->setGeometry(left, y, qMax(0, w - 2 * left - 2 * kButtonWidth - QpPalette::kMargin), kButtonRow);
}
