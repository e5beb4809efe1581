/*
 * Fills and lays out one favourite-product row on a picture cell. The constructor creates the
 * labels, tag strip and stamp once on the canvas. configCell writes one product's texts into them
 * and then calls layoutTexts, which places every widget from the row width so that widths can
 * follow the current texts. A standard product (listStyle 1) fills the sales, introduction, price,
 * struck price and tags. Any other product fills the deadline and a two-line introduction and
 * clears the rest, so a reused cell never keeps a previous product's values.
 */
#include "QpFavoriteProductCell.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelProductItem.h"
#include "QpPalette.h"
#include "QpProductRowFill.h"
#include "QpTagLabel.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kImageSize = 90;
constexpr int kLine = 18;
// Side of the square stamp, laid into the picture's lower-right corner.
constexpr int kInvalid = 44;
constexpr int kTagWidth = 36;
constexpr int kPriceWidth = 80;
constexpr int kGap = 6;
// The listStyle value of a standard product; every other value takes the non-standard branch.
constexpr qint64 kStandard = 1;
}  // namespace

QpFavoriteProductCell::QpFavoriteProductCell()
    : QpPictureCell(kIdentifier,
                    {.height = kHeight, .picture = QSize(kImageSize, kImageSize), .titleHeight = kLine, .onPanel = true}) {
    QWidget* c = canvas();
    m_type = textLabel(u"ibType"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_detail = textLabel(u"ibDetail"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_detailNotStand = textLabel(u"ibDetailNotStand"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_sales = textLabel(u"ibSales"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_sales->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sales->setElideMode(Qt::ElideMiddle);   // a cut deadline still shows its time
    m_price = textLabel(u"ibPrice"_s, QpPalette::kFontBody, QpPalette::kBrandRed, true);
    m_cost = textLabel(u"ibCost"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_tag = new QpTagLabel(c);
    m_tag->setObjectName(u"ibTag"_s);
    m_invalid = new QpImageView(c);
    m_invalid->setObjectName(u"ibInvalid"_s);
    m_invalid->setImage(QpImages::named(u"ic_invalid"_s));
    m_invalid->hide();
}

void QpFavoriteProductCell::configCell(const QpModelProductItem& item) {
    const QpModelProduct& product = *item.product;
    // The picture is emptied before the new load starts, so a reused cell does not show the
    // previous product's image while the new one arrives.
    picture()->setImage(QImage());
    setImagePath(picture(), product.imageUrl.toString(), QString());
    title()->setText(product.productName.toString());
    m_type->setText(product.merchantName.toString());
    m_invalid->setVisible(product.disabled);
    if (product.listStyle.toLongLong() == kStandard) {
        m_sales->setText(u"已售：%1"_s.arg(product.saleCount.toLongLong()));
        m_detail->setText(product.introduction.toString());
        m_detailNotStand->clear();
        // The amount to pay comes from the product together with its discount.
        m_price->setText(QpProductRowFill::priceToPay(item.product.get(), item.discount.get()).toString());
        setTailStrikeString(m_cost, product.price.money().toString(), QpPalette::kTextGrey,
                            QpPalette::font(QpPalette::kFontSmall));
        // Each tag is shown by its own flag, in order: post, then pick-up.
        m_tag->setTags({u"快"_s, u"提"_s}, {product.canPost.toBool(), product.canPickUp.toBool()});
        m_tag->show();
    } else {
        // A non-standard product has no price of its own to show: no price, no struck price, no tags.
        m_sales->setText(u"限:%1"_s.arg(product.endTime.toString()));
        m_detail->clear();
        m_detailNotStand->setText(product.introduction.toString());
        m_price->clear();
        m_cost->clear();
        m_tag->setTags({}, {});
        m_tag->hide();
    }
    layoutTexts();   // the line's widths follow its texts
}

void QpFavoriteProductCell::layoutTexts() {
    const int w = rowWidth();
    const int m = margin();
    const int top = pictureTop();
    const int x = textLeft();
    const int textWidth = this->textWidth();
    // The stamp covers the picture's bottom-right corner: x = m + 90 - 44, y = top + 90 - 44.
    m_invalid->setGeometry(m + kImageSize - kInvalid, top + kImageSize - kInvalid, kInvalid, kInvalid);
    // The sales count or deadline takes the width its text needs, the merchant name the rest of the
    // line; when both do not fit, each keeps at least half of it.
    const auto need = [](const QpLabel* label) {
        // An empty label needs no width; otherwise it needs its measured text advance plus one
        // pixel.
        return label->text().isEmpty() ? 0 : QFontMetrics(label->font()).horizontalAdvance(label->text()) + 1;
    };
    // Example with textWidth 200 and the merchant needing 100: the cap is max(100, 200 - 6 - 100)
    // = 100. Sales needing 60 get 60 and the merchant gets 134; sales needing 150 are held to 100.
    // Empty sales get 0 and leave 194 to the merchant.
    const int salesWidth = qMin(need(m_sales), qMax(textWidth / 2, textWidth - kGap - need(m_type)));
    m_type->setGeometry(x, top + kLine, qMax(0, textWidth - salesWidth - kGap), kLine);
    m_sales->setGeometry(w - m - salesWidth, top + kLine, salesWidth, kLine);
    m_detail->setGeometry(x, top + kLine * 2, textWidth, kLine);
    // Both detail labels share one place; configCell fills only one of them, and the non-standard
    // text gets two lines.
    m_detailNotStand->setGeometry(x, top + kLine * 2, textWidth, kLine * 2);
    // The price line is aligned with the picture's bottom line.
    const int priceTop = top + kImageSize - kLine;
    m_price->setGeometry(x, priceTop, kPriceWidth, kLine);
    m_cost->setGeometry(x + kPriceWidth, priceTop, kPriceWidth, kLine);
    m_tag->setGeometry(w - m - kTagWidth, priceTop, kTagWidth, kLine);
}
