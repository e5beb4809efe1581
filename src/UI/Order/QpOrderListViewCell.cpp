/*
 * Builds and fills one row of the order list. The constructor creates every label and picture on a
 * single white panel inside the content view and lays them out once. setOrder fills them from an
 * order model. Each resize lays them out again from the current width. The names of the badge and
 * type-icon pictures are kept so callers can read which pictures were chosen.
 */
#include "QpOrderListViewCell.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpMoney.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

namespace {
// Side of the square type icon in points; place centres it vertically in the kHeight-high row.
constexpr int kIcon = 30;
constexpr int kBadgeWidth = 56;
constexpr int kBadgeHeight = 20;
constexpr int kPriceWidth = 100;
}

QpOrderListViewCell::QpOrderListViewCell() : QpTableViewCell(Style::Default, kIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    m_panel = new QWidget(contentView());
    m_panel->setObjectName(u"qpOrderRowPanel"_s);
    QpPalette::fillBackground(m_panel, QpPalette::kWhite);
    m_typeIcon = new QpImageView(m_panel);
    m_badge = new QpImageView(m_panel);
    // The status label is a child of the badge picture, so it is placed in the badge's own
    // coordinates and moves with it.
    m_status = new QpLabel(m_badge);
    m_status->setFontSize(QpPalette::kFontSmall);
    m_status->setTextColor(QpPalette::kTextOnAccent);
    m_status->setTextAlignment(Qt::AlignCenter);
    m_merchant = new QpLabel(m_panel);
    m_merchant->setFontSize(QpPalette::kFontBody, true);
    m_merchant->setTextColor(QpPalette::kTextDark);
    m_title = new QpLabel(m_panel);
    m_title->setFontSize(QpPalette::kFontBody);
    m_title->setTextColor(QpPalette::kTextDark);
    m_price = new QpLabel(m_panel);
    m_price->setFontSize(QpPalette::kFontBody, true);
    m_price->setTextColor(QpPalette::kAccent);
    m_price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_time = new QpLabel(m_panel);
    m_time->setFontSize(QpPalette::kFontSmall);
    m_time->setTextColor(QpPalette::kTextGrey);
    m_tip = new QpLabel(m_panel);
    m_tip->setFontSize(QpPalette::kFontSmall);
    m_tip->setTextColor(QpPalette::kAccent);
    m_tip->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_price->setObjectName(u"priceLable"_s);
    m_tip->setObjectName(u"scoreTipLable"_s);
    m_status->setObjectName(u"statusLable"_s);
    place();
}

// An empty result makes setOrder hide the price label. Otherwise the discount and the postage are
// added: a 12.00 discount with 3.00 postage gives 15.00, formatted by QpMoney.
QString QpOrderListViewCell::amountText(const QpOrderModle& order) {
    const QpMoney discount = order.discountAmount.money();
    if (discount.isZero()) return QString();
    return (discount + order.postMoney.money()).toString();
}

void QpOrderListViewCell::setOrder(const QpModelRef<QpOrderModle>& order) {
    const qint64 status = order->orderStatus.toLongLong();
    m_status->setText(QpOrderModle::statusText(status));
    // A status outside the table keeps no badge of its own: the label is empty and the ground clear.
    m_badgeName = QpOrderModle::statusBadge(status);
    m_badge->setImage(m_badgeName.isEmpty() ? QImage() : QpImages::named(m_badgeName));
    m_typeIconName = QpOrderModle::typeIcon(order->orderType.toLongLong());
    // An order type with no icon of its own falls back to this picture name, so an empty icon name
    // is never kept.
    if (m_typeIconName.isEmpty()) m_typeIconName = u"ic_orderzt_zxsp"_s;
    m_typeIcon->setImage(QpImages::named(m_typeIconName));
    m_time->setText(order->orderTime.toString());
    m_merchant->setText(order->merchantName.toString());
    m_title->setText(order->orderTitle.toString());
    const QString amount = amountText(*order);
    m_price->setText(amount);
    // The price label is hidden, not just left blank, whenever amountText gives nothing.
    m_price->setHidden(amount.isEmpty());
    m_tip->setText(QpOrderModle::listTip(order->integralGivingStatus.toLongLong(), order->bargainStatus.toLongLong()));
}

void QpOrderListViewCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    place();
}

void QpOrderListViewCell::place() {
    // The width falls back to the cell's own width while the content view has none yet, and it is
    // clamped to at least 200.
    const int w = qMax(contentView()->width() > 0 ? contentView()->width() : width(), 200);
    const int m = QpPalette::kMarginWide / 2 + 2;   // 12
    m_panel->setGeometry(0, 0, w, int(kHeight));
    m_typeIcon->setGeometry(m, (int(kHeight) - kIcon) / 2, kIcon, kIcon);
    // Text columns start after the icon, with a margin on each side of it: with m = 12 and the
    // 30-point icon, x = 54.
    const int x = m + kIcon + m;
    const int right = w - m;
    m_badge->setGeometry(right - kBadgeWidth, 10, kBadgeWidth, kBadgeHeight);
    m_status->setGeometry(0, 0, kBadgeWidth, kBadgeHeight);
    // The merchant name fills the first line up to the badge, leaving QpPalette::kMargin between
    // them; the title does the same against the price on the second line.
    m_merchant->setGeometry(x, 8, right - kBadgeWidth - QpPalette::kMargin - x, 24);
    m_price->setGeometry(right - kPriceWidth, 30, kPriceWidth, 22);
    m_title->setGeometry(x, 30, right - kPriceWidth - QpPalette::kMargin - x, 22);
    // The third line is split 3:2 between the time and the tip. For a 375-point width, right = 363
    // and the span is 309, so the time gets 185 and the tip starts at 239 with 123.
    m_time->setGeometry(x, 52, (right - x) * 3 / 5, 20);
    m_tip->setGeometry(x + (right - x) * 3 / 5, 52, (right - x) * 2 / 5, 20);
}
