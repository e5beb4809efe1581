/*
 * A table cell showing one merchant: a logo on the left, the name and label on the first two
 * lines, and product and store counts side by side on the third. The constructor creates the
 * widgets, configCell fills them for a merchant, and resizeEvent places them for the current
 * width. The two count helpers are static, so the count texts can be built without a cell.
 */
#include "QpMerchantCell.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpMerchantModle.h"
#include "QpPalette.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

namespace {
const QString kPlaceholder = u"ic_default_mid_image"_s;
constexpr int kLogoSize = 60;
constexpr int kLineHeight = 20;
}  // namespace

QpMerchantCell::QpMerchantCell() : QpTableViewCell(Style::Default, kIdentifier) {
    m_logo = new QpImageView(contentView());
    m_logo->setObjectName(u"qpMerchantLogo"_s);
    m_logo->setContentMode(QpImageView::ContentMode::AspectFill);
    m_name = new QpLabel(contentView());
    m_name->setObjectName(u"qpMerchantName"_s);
    m_name->setFontSize(QpPalette::kFontCaption, true);
    m_name->setTextColor(QpPalette::kTextDark);
    m_label = new QpLabel(contentView());
    m_label->setObjectName(u"qpMerchantLabel"_s);
    m_label->setFontSize(QpPalette::kFontSmall);
    m_label->setTextColor(QpPalette::kTextGrey);
    m_products = new QpLabel(contentView());
    m_products->setObjectName(u"qpMerchantProducts"_s);
    m_products->setFontSize(QpPalette::kFontSmall);
    m_products->setTextColor(QpPalette::kTextGrey);
    m_stores = new QpLabel(contentView());
    m_stores->setObjectName(u"qpMerchantStores"_s);
    m_stores->setFontSize(QpPalette::kFontSmall);
    m_stores->setTextColor(QpPalette::kTextGrey);
}

QString QpMerchantCell::productCountText(const QpMerchantModle& merchant) {
    const qint64 count = merchant.productCount.toLongLong();
    // A count of zero or less shows a dash: 12 gives "商品：12", and 0 gives "商品：-".
    return count > 0 ? u"商品：%1"_s.arg(count) : u"商品：-"_s;
}

QString QpMerchantCell::storeCountText(const QpMerchantModle& merchant) {
    // The store count shows a dash when storeCount is zero or below.
    if (merchant.storeCount.toLongLong() <= 0) return u"门店：-"_s;
    return u"门店：%1"_s.arg(merchant.storeCount2.toLongLong());
}

void QpMerchantCell::configCell(const QpMerchantModle& merchant) {
    // The placeholder is set first, so a reused cell drops the previous merchant's logo and keeps
    // the placeholder when the URL is blank.
    m_logo->setImage(QpImages::named(kPlaceholder));
    const QString logo = merchant.logoUrl.toString();
    if (!QpIsBlank(logo)) cacheImageWithURL(m_logo, logo, QpImages::named(kPlaceholder));
    m_name->setText(merchant.name.toString());
    m_label->setText(merchant.label.toString());
    m_products->setText(productCountText(merchant));
    m_stores->setText(storeCountText(merchant));
}

void QpMerchantCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    const int w = contentView()->width();
    // The logo is centred vertically in the cell's fixed height.
    const int top = (kHeight - kLogoSize) / 2;
    m_logo->setGeometry(QpPalette::kHudMargin, top, kLogoSize, kLogoSize);
    const int x = QpPalette::kHudMargin * 2 + kLogoSize;
    // Clamped at zero so a narrow cell gives no negative label widths.
    const int textWidth = qMax(0, w - x - QpPalette::kHudMargin);
    m_name->setGeometry(x, top, textWidth, kLineHeight);
    m_label->setGeometry(x, top + kLineHeight, textWidth, kLineHeight);
    m_products->setGeometry(x, top + kLineHeight * 2, textWidth / 2, kLineHeight);
    // The right half gets the remainder of the split: a width of 201 gives 100 and 101, so no
    // pixel is lost.
    m_stores->setGeometry(x + textWidth / 2, top + kLineHeight * 2, textWidth - textWidth / 2, kLineHeight);
}
