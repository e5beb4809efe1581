/*
 * Lays out one address row. The constructor builds the name, "默认" mark, phone, address and
 * check-mark labels, with the mark and the check hidden. setAddress and setChecked fill them and
 * call layoutParts. The static fittedHeight lets a table size a row before any cell exists.
 * Subclasses reserve a strip under the text through bottomPart and fill it in layoutBottomPart;
 * layoutParts and fittedHeight both count that strip, so the measured height and the laid-out
 * geometry agree.
 */
#include "QpAddressCell.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace {
constexpr int kLineHeight = 22;     // the name line
constexpr int kCheckSize = 16;
constexpr int kDefaultWidth = 34;
constexpr int kPhoneWidth = 110;
}  // namespace

// Selection highlighting is turned off; the check mark, not the row colour, shows which address is
// chosen.
QpAddressCell::QpAddressCell(const QString& reuseIdentifier) : QpTableViewCell(Style::Default, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    m_name = new QpLabel(contentView());
    m_name->setObjectName(u"nameLable"_s);
    m_name->setFontSize(QpPalette::kFontCaption, true);
    m_name->setTextColor(QpPalette::kTextDark);
    m_default = new QpLabel(u"默认"_s, contentView());
    m_default->setObjectName(u"defaultLable"_s);
    m_default->setFontSize(QpPalette::kFontTag);
    m_default->setTextColor(QpPalette::kTextOnAccent);
    m_default->setTextAlignment(Qt::AlignCenter);
    QpPalette::fillBackground(m_default, QpPalette::kBrandRed);
    // Hidden until setAddress sees a default address.
    m_default->hide();
    m_phone = new QpLabel(contentView());
    m_phone->setObjectName(u"phoneLable"_s);
    m_phone->setFontSize(QpPalette::kFontCaption);
    m_phone->setTextColor(QpPalette::kTextDark);
    m_phone->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_address = new QpLabel(contentView());
    m_address->setObjectName(u"addressLable"_s);
    m_address->setFont(QpPalette::font(QpPalette::kFontBody));
    m_address->setTextColor(QpPalette::kTextGrey);
    m_address->setNumberOfLines(0);
    m_address->setWordWrap(true);
    m_address->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_check = new QpImageView(QpImages::named(u"ic_selected_y"_s), contentView());
    m_check->setObjectName(u"checkImage"_s);
    // Hidden until setChecked(true).
    m_check->hide();
}

QString QpAddressCell::nameText(const QpModelDeliveryAddress& address) {
    return u"%1(%2)"_s.arg(address.fullName.toString(), address.tagName.toString());
}

QString QpAddressCell::addressText(const QpModelDeliveryAddress& address) {
    return u"%1%2 %3"_s.arg(address.regionFullName.toString(), address.address.toString(),
                                         address.postcode.toString());
}

int QpAddressCell::checkRoom() { return kCheckSize + QpPalette::kMargin; }

// Must measure with the same body font and wrap width the address label gets in layoutParts, or
// rows clip or leave gaps. Callers pass the horizontal space the label loses as `inset` and the
// subclass strip as `fixedParts`.
qreal QpAddressCell::fittedHeight(const QString& addressText, int width, int inset, int fixedParts) {
    const QFontMetrics metrics(QpPalette::font(QpPalette::kFontBody));
    // Clamped to 1 so a very narrow width still gives a valid measuring rectangle.
    const int textWidth = qMax(1, width - inset);
    // The huge height leaves the wrap unbounded vertically, so only the width limits the text.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, addressText);
    // An empty address still takes one line's height, matching the label's minimum.
    return qreal(QpPalette::kMargin + kLineHeight + QpPalette::kGapSmall + qMax(metrics.height(), bounds.height()) +
                 QpPalette::kMargin + fixedParts + 1);
}

void QpAddressCell::setAddress(const QpModelDeliveryAddress& address) {
    m_name->setText(nameText(address));
    m_phone->setText(address.phoneNo.toString());
    m_address->setText(addressText(address));
    m_default->setVisible(address.isDefault);
    layoutParts();
}

void QpAddressCell::setChecked(bool checked) {
    m_check->setVisible(checked);
    layoutParts();
}

void QpAddressCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    layoutParts();
}

// Positions are computed from the content view's current size, so this runs after every resize and
// content change.
void QpAddressCell::layoutParts() {
    const QRect area = contentView()->rect();
    const int left = QpPalette::kMarginWide;
    const int right = area.width() - QpPalette::kMarginWide;   // the address wraps at width - 40
    // isVisibleTo reports the check's own visibility relative to the cell, so the tick's room is
    // reserved even before the cell is on screen.
    const int checkRoom = m_check->isVisibleTo(this) ? QpAddressCell::checkRoom() : 0;
    const int top = QpPalette::kMargin;
    // Room for the name after the phone, the mark and the tick are taken out, clamped at 0 on
    // narrow cells.
    const int nameWidth = qMax(0, right - left - kPhoneWidth - kDefaultWidth - QpPalette::kMargin - checkRoom);
    // The name is no wider than its text, so the "默认" mark sits right after it rather than at a
    // fixed column.
    const int shownName = qMin(nameWidth, m_name->sizeHint().width());
    m_name->setGeometry(left, top, shownName, kLineHeight);
    // Inset 3 from the top and 6 shorter than the line, the mark stays vertically centred on the
    // name line.
    m_default->setGeometry(left + shownName + QpPalette::kGapSmall, top + 3, kDefaultWidth - QpPalette::kGapSmall,
                           kLineHeight - 6);
    m_phone->setGeometry(right - checkRoom - kPhoneWidth, top, kPhoneWidth, kLineHeight);
    const int addressTop = top + kLineHeight + QpPalette::kGapSmall;
    const int addressBottom = area.height() - QpPalette::kMargin - bottomPart();
    m_address->setGeometry(left, addressTop, right - left - checkRoom, qMax(0, addressBottom - addressTop));
    // Centred vertically in the text block, excluding the subclass strip.
    m_check->setGeometry(right - kCheckSize, (area.height() - bottomPart() - kCheckSize) / 2, kCheckSize, kCheckSize);
    // The strip spans the full cell width from x 0, so subclasses lay out against the whole row.
    layoutBottomPart(QRect(0, area.height() - bottomPart(), area.width(), bottomPart()));
}
