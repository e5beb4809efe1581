/*
 * A 110-high product row built on QpPictureCell, which provides the picture and the title and
 * calls layoutTexts for the rest. The constructor adds eight labels. configCell passes them with
 * the picture and title to QpProductRowFill::fill, so what the row shows follows the shared row
 * rules.
 */
#include "QpProductCell.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpModelProductItem.h"
#include "QpPalette.h"
#include "QpProductRowFill.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kImageSize = 90;
constexpr int kLineHeight = 18;
constexpr int kBadgeSize = 16;
constexpr int kPriceWidth = 80;
}  // namespace

// The object names of the picture, the title and the labels are those of the Outlets fields they
// are passed as.
QpProductCell::QpProductCell()
    : QpPictureCell(kIdentifier, {.height = kHeight, .picture = QSize(kImageSize, kImageSize), .titleHeight = kLineHeight,
                                  .pictureName = u"productImage"_s, .titleName = u"titleLable"_s, .selectable = true}) {
    m_subtitle = textLabel(u"subtitleLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_intro = textLabel(u"nostandDes"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_sold = textLabel(u"soldCountLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_sold->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_price = textLabel(u"discountPrice"_s, QpPalette::kFontBody, QpPalette::kBrandRed, true);
    m_origin = textLabel(u"originePrice"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_merchant = textLabel(u"merchantNameLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    // The two delivery badges are tag-sized labels, which setDeliveryBadges fills or hides.
    m_firstIcon = textLabel(u"firstIconLable"_s, QpPalette::kFontTag, QpPalette::kTextOnAccent);
    m_secondIcon = textLabel(u"secondIconLable"_s, QpPalette::kFontTag, QpPalette::kTextOnAccent);
}

void QpProductCell::configCell(const QpModelProductItem& item) {
    QpProductRowFill::Outlets outlets;
    outlets.productImage = picture();
    outlets.soldCountLable = m_sold;
    outlets.nostandDes = m_intro;
    outlets.titleLable = title();
    outlets.subtitleLable = m_subtitle;
    outlets.originePrice = m_origin;
    outlets.discountPrice = m_price;
    outlets.merchantNameLable = m_merchant;
    outlets.firstIconLable = m_firstIcon;
    outlets.secondIconLable = m_secondIcon;
    QpProductRowFill::fill(outlets, item);
}

// Lines of 18 run down from the picture's top: the subtitle at +18, the introduction and the sold
// count at +36, the prices at +54, and the merchant and badges aligned with the picture's bottom
// at +72 and +74.
void QpProductCell::layoutTexts() {
    const int w = rowWidth();
    const int m = margin();
    const int top = pictureTop();
    const int x = textLeft();
    const int textWidth = this->textWidth();
    m_subtitle->setGeometry(x, top + kLineHeight, textWidth, kLineHeight);
    // The introduction leaves 80 on the right for the sold count, which ends at the row's margin.
    m_intro->setGeometry(x, top + kLineHeight * 2, textWidth - kPriceWidth, kLineHeight);
    m_sold->setGeometry(w - m - kPriceWidth, top + kLineHeight * 2, kPriceWidth, kLineHeight);
    const int priceTop = top + kLineHeight * 3;
    m_price->setGeometry(x, priceTop, kPriceWidth, kLineHeight);
    // The original price starts right where the 80-wide price to pay ends.
    m_origin->setGeometry(x + kPriceWidth, priceTop, kPriceWidth, kLineHeight);
    // The merchant leaves room for two badges, each with a margin: textWidth - 2 * (16 + m).
    m_merchant->setGeometry(x, top + kImageSize - kLineHeight, textWidth - 2 * (kBadgeSize + m), kLineHeight);
    // With w 375 and m 12, the second badge is at x 347 and the first at 375 - 12 - 32 - 6 = 325,
    // leaving a gap of 6 between them.
    m_firstIcon->setGeometry(w - m - 2 * kBadgeSize - m / 2, top + kImageSize - kBadgeSize, kBadgeSize, kBadgeSize);
    m_secondIcon->setGeometry(w - m - kBadgeSize, top + kImageSize - kBadgeSize, kBadgeSize, kBadgeSize);
}
