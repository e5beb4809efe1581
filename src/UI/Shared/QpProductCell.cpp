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

QpProductCell::QpProductCell() : QpTableViewCell(Style::Default, kIdentifier) {
    QWidget* c = contentView();
    m_image = new QpImageView(c);
    m_image->setObjectName(u"productImage"_s);
    m_image->setContentMode(QpImageView::ContentMode::AspectFill);
    m_title = QpLabel::styled(c, u"titleLable"_s, QpPalette::kFontCaption, QpPalette::kTextDark, true);
    m_subtitle = QpLabel::styled(c, u"subtitleLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_intro = QpLabel::styled(c, u"nostandDes"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_sold = QpLabel::styled(c, u"soldCountLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_sold->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_price = QpLabel::styled(c, u"discountPrice"_s, QpPalette::kFontBody, QpPalette::kBrandRed, true);
    m_origin = QpLabel::styled(c, u"originePrice"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_merchant = QpLabel::styled(c, u"merchantNameLable"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_firstIcon = QpLabel::styled(c, u"firstIconLable"_s, QpPalette::kFontTag, QpPalette::kTextOnAccent);
    m_secondIcon = QpLabel::styled(c, u"secondIconLable"_s, QpPalette::kFontTag, QpPalette::kTextOnAccent);
}

void QpProductCell::configCell(const QpModelProductItem& item) {
    QpProductRowFill::Outlets outlets;
    outlets.productImage = m_image;
    outlets.soldCountLable = m_sold;
    outlets.nostandDes = m_intro;
    outlets.titleLable = m_title;
    outlets.subtitleLable = m_subtitle;
    outlets.originePrice = m_origin;
    outlets.discountPrice = m_price;
    outlets.merchantNameLable = m_merchant;
    outlets.firstIconLable = m_firstIcon;
    outlets.secondIconLable = m_secondIcon;
    QpProductRowFill::fill(outlets, item);
}

void QpProductCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    const int w = contentView()->width();
    const int m = QpPalette::kHudMargin;
    const int top = (kHeight - kImageSize) / 2;
    const int x = m * 2 + kImageSize;
    const int textWidth = qMax(0, w - x - m);
    m_image->setGeometry(m, top, kImageSize, kImageSize);
    m_title->setGeometry(x, top, textWidth, kLineHeight);
    m_subtitle->setGeometry(x, top + kLineHeight, textWidth, kLineHeight);
    m_intro->setGeometry(x, top + kLineHeight * 2, textWidth - kPriceWidth, kLineHeight);
    m_sold->setGeometry(w - m - kPriceWidth, top + kLineHeight * 2, kPriceWidth, kLineHeight);
    const int priceTop = top + kLineHeight * 3;
    m_price->setGeometry(x, priceTop, kPriceWidth, kLineHeight);
    m_origin->setGeometry(x + kPriceWidth, priceTop, kPriceWidth, kLineHeight);
    m_merchant->setGeometry(x, top + kImageSize - kLineHeight, textWidth - 2 * (kBadgeSize + m), kLineHeight);
    m_firstIcon->setGeometry(w - m - 2 * kBadgeSize - m / 2, top + kImageSize - kBadgeSize, kBadgeSize, kBadgeSize);
    m_secondIcon->setGeometry(w - m - kBadgeSize, top + kImageSize - kBadgeSize, kBadgeSize, kBadgeSize);
}
