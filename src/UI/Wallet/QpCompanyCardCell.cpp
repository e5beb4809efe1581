/*
 * A wallet list row that draws a rounded card inside its content view and places labels and images
 * on it. The constructor builds the parts and fixes which of the two lists the row belongs to.
 * configCell resets the row's own look, fills the texts from a voucher item, and lays the look
 * that QpCompanyCardLook gives for the item's status over it. layoutParts places the parts on the
 * card, and paintEvent draws the card behind them.
 */
#include "QpCompanyCardCell.h"
#include "QpCompanyCardLook.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpModelCompanyVoucherItem.h"
#include "QpPalette.h"
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
constexpr int kMarkSize = 56;
constexpr int kLine = 20;
constexpr qreal kFontAmount = 24;
}  // namespace

QpCompanyCardCell::QpCompanyCardCell(bool usableList)
    : QpTableViewCell(Style::Default, usableList ? kIdentifier : kInvalidIdentifier), m_usable(usableList) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(QpPalette::kPageGrey);
    m_ground = new QpImageView(contentView());
    m_ground->setObjectName(u"bgImage"_s);
    m_ground->setContentMode(QpImageView::ContentMode::ScaleToFill);
    m_name = QpLabel::styled(contentView(), u"nameLable"_s, QpPalette::kFontTitle, QpPalette::kTextDark, true);
    m_price = QpLabel::styled(contentView(), u"priceLable"_s, kFontAmount, QpPalette::kBrandRed, true);
    m_priceTip = QpLabel::styled(contentView(), u"priceTipLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_time = QpLabel::styled(contentView(), u"timeLale"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_area = QpLabel::styled(contentView(), u"areaLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_tip = new QpImageView(contentView());
    m_tip->setObjectName(u"tipImage"_s);
    m_tip->setContentMode(QpImageView::ContentMode::AspectFit);
    // The row starts with its list's own look before any item is given.
    applyOwnLook();
}

// The row view's own look, put back before every row so that no state's look stays on a reused row.
void QpCompanyCardCell::applyOwnLook() {
    m_ground->hide();
    m_tip->hide();
    const QColor text = m_usable ? QpPalette::kTextDark : QpPalette::kTextGrey;
    m_name->setTextColor(text);
    m_price->setTextColor(m_usable ? QpPalette::kBrandRed : QpPalette::kTextGrey);
    m_priceTip->setTextColor(QpPalette::kTextGrey);
    m_priceTip->setText(m_usable ? u"[可用余额]"_s : QString());
}

void QpCompanyCardCell::configCell(const QpModelCompanyVoucherItem& item) {
    applyOwnLook();
    m_name->setText(item.companyVoucher->companyVoucherName.toString());
    m_price->setText(item.walletItem->money.money().toString());
    m_time->setText(u"使用期限：%1—%2"_s.arg(item.walletItem->startTimeStr.toString(), item.walletItem->endTimeStr.toString()));
    m_area->setText(u"使用范围：%1"_s.arg(item.companyVoucher->merchantNames.toString()));

    // The status's look adds only what it sets. A tip text, mark or ground it leaves out keeps the
    // own look.
    const QpCompanyCardLook look = QpCompanyCardLook::row(item.walletItem->status.toInt());
    if (look.tipText) m_priceTip->setText(*look.tipText);
    if (look.mark) {
        m_tip->setImage(QpImages::named(*look.mark));
        // A mark that is given but empty hides the stamp rather than showing a blank image.
        m_tip->setVisible(!look.mark->isEmpty());
    }
    if (look.ground) {
        m_ground->setImage(QpImages::named(*look.ground));
        m_ground->show();
    }
    // This colour set restores dark text and a red balance even on a row of the other list, whose
    // own look is grey.
    if (look.colours == QpCompanyCardLook::Colours::DarkWithRedAmount) {
        m_name->setTextColor(QpPalette::kTextDark);
        m_priceTip->setTextColor(QpPalette::kTextDark);
        m_price->setTextColor(QpPalette::kBrandRed);
    }
    // layoutParts sizes the balance label from its text, which has just changed, so the parts are
    // placed again here as well as on resize. update repaints the card.
    layoutParts();
    update();
}

QRect QpCompanyCardCell::cardRect() const {
    // The card is inset by kHudMargin at the left, top and right but not at the bottom, so the gap
    // between rows is the next row's top inset.
    return contentView()->rect().adjusted(QpPalette::kHudMargin, QpPalette::kHudMargin, -QpPalette::kHudMargin, 0);
}

void QpCompanyCardCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    layoutParts();
}

void QpCompanyCardCell::layoutParts() {
    const QRect card = cardRect();
    m_ground->setGeometry(card);
    const int left = card.left() + QpPalette::kMarginWide;
    const int width = card.width() - 2 * QpPalette::kMarginWide;
    // The stamp sits in the card's top-right corner inside the same inset. The name is narrowed by
    // the stamp's width so it does not run under it.
    m_tip->setGeometry(card.right() - kMarkSize - QpPalette::kHudMargin, card.top() + QpPalette::kHudMargin, kMarkSize, kMarkSize);
    m_name->setGeometry(left, card.top() + 14, width - kMarkSize, kLine + 2);
    const int priceTop = card.top() + 42;
    // The balance label is as wide as its text plus a margin, capped at the line's width, so the
    // tip text starts just after the amount. The tip gets whatever width is left, never below 0.
    const int priceWidth = qMin(width, m_price->sizeHint().width() + QpPalette::kMargin);
    m_price->setGeometry(left, priceTop, priceWidth, 32);
    m_priceTip->setGeometry(left + priceWidth, priceTop + 10, qMax(0, width - priceWidth), kLine);
    m_time->setGeometry(left, card.top() + 80, width, kLine);
    m_area->setGeometry(left, card.top() + 80 + kLine + QpPalette::kGapSmall, width, kLine);
}

void QpCompanyCardCell::paintEvent(QPaintEvent* event) {
    QpTableViewCell::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QpPalette::kHairline, 1));
    p.setBrush(m_usable ? QpPalette::kWhite : QpPalette::kPaleGrey);
    // cardRect is in content-view coordinates, so it is shifted by the content view's position
    // into the cell's. The half-pixel inset keeps the 1-wide hairline on whole pixels inside the
    // rect.
    p.drawRoundedRect(QRectF(cardRect().translated(contentView()->pos())).adjusted(0.5, 0.5, -0.5, -0.5), QpPalette::kRadius,
                      QpPalette::kRadius);
}
