/*
 * Lays out a pick-up place row by hand: a name line, the wrapped address, then the opening time
 * and phone number sharing one line, with the call button in the right column. setPlace fills the
 * labels and stores the row's index path and delegate, which the call button reports to.
 * layoutParts runs after each setPlace and each resize. fittedHeight repeats the same vertical
 * sum, so the table's row height matches the layout.
 */
#include "QpPickAddressCell.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace {
constexpr int kLine = 20;

// Measures the address word-wrapped in the body font, at the given width less kPhoneWidth but
// never under 1 pixel. The 100000-high box keeps the text from being clipped, and a short or empty
// address still gets one line's height. At width 375 the text wraps at 293.
int addressHeight(const QString& address, int width) {
    const QFontMetrics metrics(QpPalette::font(QpPalette::kFontBody));
    const QRect bounds = metrics.boundingRect(QRect(0, 0, qMax(1, width - QpPickAddressCell::kPhoneWidth), 100000),
                                              Qt::TextWordWrap, address);
    return qMax(metrics.height(), bounds.height());
}
}  // namespace

QpPickAddressCell::QpPickAddressCell() : QpTableViewCell(Style::Default, u"pickUpaddressCell"_s) {
    m_name = QpLabel::styled(contentView(), u"nameLable"_s, QpPalette::kFontCaption, QpPalette::kTextDark);
    m_name->setFontSize(QpPalette::kFontCaption, true);
    m_address = QpLabel::styled(contentView(), u"addressLable"_s, QpPalette::kFontBody, QpPalette::kTextGrey);
    m_address->setFont(QpPalette::font(QpPalette::kFontBody));
    m_address->setNumberOfLines(0);
    m_address->setWordWrap(true);
    m_address->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_openTime = QpLabel::styled(contentView(), u"openTimeLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_phone = QpLabel::styled(contentView(), u"phoneLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_phone->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_phoneView = new QpButton(u"拨打"_s, contentView());
    m_phoneView->setObjectName(u"phoneView"_s);
    m_phoneView->setFontSize(QpPalette::kFontBody);
    m_phoneView->setTitleColor(QpPalette::kBrandRed);
    connect(m_phoneView, &QAbstractButton::clicked, this, [this] {
        if (m_delegate) m_delegate->phoneClick(m_indexPath);
    });
}

qreal QpPickAddressCell::fittedHeight(const QString& address, int width) {
    // The sum is margin, name line, gap, address, gap, last line, margin, plus 1. It must stay in
    // step with layoutParts.
    return qreal(QpPalette::kMargin + kLine + QpPalette::kGapSmall + addressHeight(address, width) + QpPalette::kGapSmall +
                 kLine + QpPalette::kMargin + 1);
}

void QpPickAddressCell::setPlace(const QpModelPickUpItem& place, const QpIndexPath& indexPath,
                                 QpPickAddressCellDelegate* delegate) {
    m_name->setText(place.name.toString());
    m_phone->setText(place.phoneNums.toString());
    m_address->setText(place.address.toString());
    m_openTime->setText(u"营业时间：%1"_s.arg(place.openTime.toString()));
    // Cells are reused, so the index path and delegate are overwritten on every fill and the
    // button reports the current row.
    m_indexPath = indexPath;
    m_delegate = delegate;
    layoutParts();
}

void QpPickAddressCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    layoutParts();
}

void QpPickAddressCell::layoutParts() {
    const QRect area = contentView()->rect();
    const int left = QpPalette::kMarginWide;
    const int textWidth = area.width() - kPhoneWidth;   // left margin plus the phone column
    int y = QpPalette::kMargin;
    m_name->setGeometry(left, y, textWidth, kLine);
    y += kLine + QpPalette::kGapSmall;
    const int h = addressHeight(m_address->text(), area.width());
    m_address->setGeometry(left, y, textWidth, h);
    y += h + QpPalette::kGapSmall;
    // The opening time and the telephone number share the last line; the call button has the column.
    const int phoneWidth = m_phone->sizeHint().width();
    // The opening time gets what is left of the text width after the phone number's natural width
    // and a margin, never below 0.
    m_openTime->setGeometry(left, y, qMax(0, textWidth - phoneWidth - QpPalette::kMargin), kLine);
    m_phone->setGeometry(left + textWidth - phoneWidth, y, phoneWidth, kLine);
    const int columnX = left + textWidth;
    // The call button is kLine + 8 high and centred vertically; in a 100-high row it starts at y
    // 36.
    m_phoneView->setGeometry(columnX, (area.height() - kLine - 8) / 2, area.width() - columnX - QpPalette::kMargin, kLine + 8);
}
