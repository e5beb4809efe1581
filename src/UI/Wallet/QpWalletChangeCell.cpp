/*
 * Shows one history row as four labels that are placed by hand. The name and time are stacked on
 * the left, and the amount and the kind of change are stacked right-aligned on the right.
 * configCell fills the labels from an item. resizeEvent works out their geometry again from the
 * content width each time the cell resizes.
 */
#include "QpWalletChangeCell.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpWalletChangeItem.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kLine = 20;
constexpr int kAmountWidth = 120;
}  // namespace

// Built under kIdentifier, the same identifier the history table registers and dequeues this cell
// by.
QpWalletChangeCell::QpWalletChangeCell() : QpTableViewCell(Style::Default, kIdentifier) {
    setShowsSeparator(true);
    m_name = QpLabel::styled(contentView(), u"nameLable"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    m_time = QpLabel::styled(contentView(), u"timeLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_money = QpLabel::styled(contentView(), u"moneyLable"_s, QpPalette::kFontTitle, QpPalette::kBrandRed, true);
    m_money->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_des = QpLabel::styled(contentView(), u"desLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_des->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString QpWalletChangeCell::signedAmount(const QpWalletChangeItem& item) {
    const QpMoney amount = item.inoutMoney.money();
    // Only an amount above zero gets a "+"; zero and negative amounts keep their own text.
    return amount.cents() > 0 ? u"+"_s + amount.toString() : amount.toString();
}

void QpWalletChangeCell::configCell(const QpWalletChangeItem& item) {
    m_name->setText(item.voucherName.toString());
    m_time->setText(item.ctime.toString());
    m_money->setText(signedAmount(item));
    m_des->setText(item.typeStr.toString());
}

void QpWalletChangeCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    const int w = contentView()->width();
    const int left = QpPalette::kHudMargin + QpPalette::kGapSmall;
    // The left texts get what the two side insets, the 120-wide amount column and kMargin leave
    // over; the width is clamped at zero so a narrow cell never gets a negative width.
    const int textWidth = qMax(0, w - 2 * left - kAmountWidth - QpPalette::kMargin);
    // Centres the two 20-high lines and the small gap between them vertically within the 55-high
    // row.
    const int top = (kHeight - 2 * kLine - QpPalette::kGapSmall) / 2;
    m_name->setGeometry(left, top, textWidth, kLine);
    m_time->setGeometry(left, top + kLine + QpPalette::kGapSmall, textWidth, kLine);
    m_money->setGeometry(w - left - kAmountWidth, top, kAmountWidth, kLine);
    m_des->setGeometry(w - left - kAmountWidth, top + kLine + QpPalette::kGapSmall, kAmountWidth, kLine);
}
