/*
 * Builds one product row from a picture and nine labels whose pointers go into the shared outlet
 * set, leaving their texts and visibility to QpProductRowFill. Every widget is placed by hand in
 * resizeEvent: the picture at the left, name and description stacked to its right, prices below
 * them, and badges, sales and merchant along the picture's bottom edge. config fills the outlets
 * and then reruns the layout, since several widths follow the new texts.
 */
#include "QpProductListCollectionViewCell.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpModelProductItem.h"
#include "QpPalette.h"
#include <QPainter>

using namespace Qt::StringLiterals;

// The product list registers and dequeues cells under this same identifier.
const QString QpProductListCollectionViewCell::kReuseIdentifier = u"CommonCell"_s;

namespace {
constexpr int kImageSize = 90;
constexpr int kBadgeWidth = 16;
constexpr int kLineHeight = 20;
}  // namespace

QpProductListCollectionViewCell::QpProductListCollectionViewCell() {
    setReuseIdentifier(kReuseIdentifier);
    setBackgroundColor(QpPalette::kWhite);
    auto* image = new QpImageView(contentView());
    image->setObjectName(u"productImage"_s);
    m_outlets.productImage = image;
    m_outlets.titleLable = label(u"titleLable"_s, QpPalette::kFontCaption, QpPalette::kTextDark);
    m_outlets.subtitleLable = label(u"subtitleLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_outlets.nostandDes = label(u"nostandDes"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_outlets.discountPrice = label(u"discountPrice"_s, QpPalette::kFontTitle, QpPalette::kBrandRed, true);
    m_outlets.originePrice = label(u"originePrice"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_outlets.firstIconLable = label(u"firstIconLable"_s, QpPalette::kFontTag, QpPalette::kTextOnAccent);
    m_outlets.secondIconLable = label(u"secondIconLable"_s, QpPalette::kFontTag, QpPalette::kTextOnAccent);
    m_outlets.soldCountLable = label(u"soldCountLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_outlets.merchantNameLable = label(u"merchantNameLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    // Right alignment keeps the merchant name against the right end of whatever width remains.
    m_outlets.merchantNameLable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QpLabel* QpProductListCollectionViewCell::label(const QString& name, qreal fontSize, const QColor& color, bool bold) {
    auto* l = new QpLabel(contentView());
    l->setObjectName(name);
    l->setFontSize(fontSize, bold);
    l->setTextColor(color);
    return l;
}

void QpProductListCollectionViewCell::config(const QpModelProductItem& item) {
    QpProductRowFill::fill(m_outlets, item);
    resizeEvent(nullptr);   // the prices' widths follow their texts
}

void QpProductListCollectionViewCell::resizeEvent(QResizeEvent* event) {
    // config passes a null event to redo only the geometry below, skipping the base handler.
    if (event) QpCollectionViewCell::resizeEvent(event);
    const int w = contentView()->width();
    const int m = QpPalette::kMarginWide / 2;
    const int left = m + kImageSize + m;
    // The text column starts at left = 2m + 90 and ends m before the right edge, clamped at 0 on
    // narrow rows.
    const int textWidth = qMax(0, w - left - m);
    m_outlets.productImage->setGeometry(m, m, kImageSize, kImageSize);
    m_outlets.titleLable->setGeometry(left, m, textWidth, kLineHeight + 2);
    m_outlets.subtitleLable->setGeometry(left, m + kLineHeight + 2, textWidth, kLineHeight);
    // The no-standard note shares the subtitle's rectangle; which one is visible is left to the
    // fill rules.
    m_outlets.nostandDes->setGeometry(m_outlets.subtitleLable->geometry());

    const int priceTop = m + 2 * kLineHeight + QpPalette::kGapSmall;
    // The discount price is as wide as its text, capped at the text column; the original price
    // takes whatever is left after a margin, never a negative width.
    const int priceWidth = qMin(textWidth, m_outlets.discountPrice->sizeHint().width());
    m_outlets.discountPrice->setGeometry(left, priceTop, priceWidth, kLineHeight + 4);
    const int originLeft = left + priceWidth + QpPalette::kMargin;
    m_outlets.originePrice->setGeometry(originLeft, priceTop + 2, qMax(0, left + textWidth - originLeft), kLineHeight + 2);

    const int bottomTop = m + kImageSize - kLineHeight;
    int x = left;
    // Both badges always get a geometry, but only a visible one advances x. If only the second is
    // visible it sits at left; if neither is visible the sales text starts at left.
    for (QLabel* badge : {static_cast<QLabel*>(m_outlets.firstIconLable), static_cast<QLabel*>(m_outlets.secondIconLable)}) {
        badge->setGeometry(x, bottomTop + 2, kBadgeWidth, kBadgeWidth);
        if (!badge->isHidden()) x += kBadgeWidth + QpPalette::kGapSmall;
    }
    // After any visible badge, one more small gap separates the badges from the sales text.
    if (x > left) x += QpPalette::kGapSmall;
    const int soldWidth = m_outlets.soldCountLable->sizeHint().width();
    // The sales width is capped at the remaining space, but the merchant name starts after the
    // uncapped text width.
    m_outlets.soldCountLable->setGeometry(x, bottomTop, qMin(soldWidth, qMax(0, left + textWidth - x)), kLineHeight);
    const int merchantLeft = x + soldWidth + QpPalette::kMargin;
    m_outlets.merchantNameLable->setGeometry(merchantLeft, bottomTop, qMax(0, left + textWidth - merchantLeft), kLineHeight);
}

void QpProductListCollectionViewCell::paintEvent(QPaintEvent* event) {
    QpCollectionViewCell::paintEvent(event);
    QPainter p(this);
    // The bottom hairline is inset on the left by half the wide margin and runs to the right edge.
    p.fillRect(QRect(QpPalette::kMarginWide / 2, height() - 1, width() - QpPalette::kMarginWide / 2, 1), QpPalette::kHairline);
}
