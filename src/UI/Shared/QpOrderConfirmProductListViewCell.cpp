/*
 * A table cell for one order line: the picture on the left, the name over the introduction beside
 * it, and the price over the piece count at the right edge. setProduct fills the labels from a
 * product and then lays them out. place runs again on every resize, because the positions follow
 * the row width and the title's height follows its text.
 */
#include "QpOrderConfirmProductListViewCell.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpMoney.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kPicture = 80;
constexpr int kConfirmPriceWidth = 90;
}

QpOrderConfirmProductListViewCell::QpOrderConfirmProductListViewCell() : QpTableViewCell(Style::Default, kIdentifier) {
    m_image = new QpImageView(contentView());
    m_title = new QpLabel(contentView());
    m_title->setFontSize(QpPalette::kFontBody);
    m_title->setTextColor(QpPalette::kTextDark);
    m_title->setNumberOfLines(2);
    m_subtitle = new QpLabel(contentView());
    m_subtitle->setFontSize(QpPalette::kFontSmall);
    m_subtitle->setTextColor(QpPalette::kTextGrey);
    m_price = new QpLabel(contentView());
    m_price->setFontSize(QpPalette::kFontBody, true);
    m_price->setTextColor(QpPalette::kAccent);
    m_price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_count = new QpLabel(contentView());
    m_count->setFontSize(QpPalette::kFontSmall);
    m_count->setTextColor(QpPalette::kTextGrey);
    m_count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void QpOrderConfirmProductListViewCell::setProduct(const QpModelProduct& product) {
    // The placeholder is set before the load starts, so a previous picture does not stay while the
    // new one loads.
    const QImage placeholder = QpImages::named(u"ic_default_mid_image"_s);
    m_image->setImage(placeholder);   // also for a product without a picture address
    cacheImageWithURL(m_image, product.httpImageUrl.toString(), placeholder);
    m_title->setText(product.productName.toString());
    m_subtitle->setText(product.introduction.toString());
    m_price->setText(product.discountPrice.money().toString());
    // The count shows as "X" and the amount, e.g. "X3".
    m_count->setText(u"X%1"_s.arg(product.amount.toLongLong()));
    place();   // the title's height follows its text
}

void QpOrderConfirmProductListViewCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    place();
}

void QpOrderConfirmProductListViewCell::place() {
    const int w = width();
    const int m = QpPalette::kMargin + QpPalette::kGapSmall;   // 12
    // Centres the picture in the 110-high row: (110 - 80) / 2 = 15.
    const int top = (int(kHeight) - kPicture) / 2;
    m_image->setGeometry(m, top, kPicture, kPicture);
    // The texts start after the picture and a second margin: 12 + 80 + 12 = 104.
    const int x = m + kPicture + m;
    // For example, a 375-wide row leaves 375 - 104 - 90 - 12 = 169 for the title beside the price
    // column.
    const int textWidth = w - x - kConfirmPriceWidth - m;
    // As high as the title's lines need, up to two lines of its font.
    const QFontMetrics metrics(m_title->font());
    // At least one line of the font and at most two line spacings plus 2, so a title that would
    // need three lines is cut to two.
    const int titleHeight = qBound(metrics.height(), m_title->heightForWidth(textWidth), 2 * metrics.lineSpacing() + 2);
    m_title->setGeometry(x, top, textWidth, titleHeight);
    // Below the price and the count: the introduction has the row up to its margin.
    m_subtitle->setGeometry(x, top + titleHeight + 4, qMax(0, w - x - m), 20);
    // The price sits at the top and the count 24 below it, both right-aligned in a 90-wide column
    // that ends at the margin.
    m_price->setGeometry(w - m - kConfirmPriceWidth, top, kConfirmPriceWidth, 20);
    m_count->setGeometry(w - m - kConfirmPriceWidth, top + 24, kConfirmPriceWidth, 20);
}
