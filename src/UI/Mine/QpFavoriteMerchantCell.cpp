/*
 * Fills and lays out a favourite merchant row on QpPictureCell: the logo, name, label, a count
 * line and a badge for a disabled merchant. configCell sets the values and layoutTexts places the
 * texts in 20-point lines under the picture's top, with the badge placed apart from them.
 */
#include "QpFavoriteMerchantCell.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpMerchantModle.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kImageSize = 60;
constexpr int kLine = 20;
constexpr int kInvalid = 44;
constexpr int kCountWidth = 90;
}  // namespace

QpFavoriteMerchantCell::QpFavoriteMerchantCell()
    : QpPictureCell(kIdentifier,
                    {.height = kHeight, .picture = QSize(kImageSize, kImageSize), .titleHeight = kLine, .onPanel = true}) {
    m_detail = textLabel(u"ibDetail"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_productCount = textLabel(u"ibProductCount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_storeCount = textLabel(u"ibStoreCount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_invalid = new QpImageView(canvas());
    m_invalid->setObjectName(u"ibInvalid"_s);
    m_invalid->setImage(QpImages::named(u"ic_invalid"_s));
    m_invalid->hide();
}

void QpFavoriteMerchantCell::configCell(const QpMerchantModle& merchant) {
    setImagePath(picture(), merchant.logoUrl.toString(), u"ic_default_mid_image"_s);
    title()->setText(merchant.name.toString());
    m_detail->setText(merchant.label.toString());
    m_invalid->setVisible(merchant.disabled);
    m_productCount->setText(u"门店:%1"_s.arg(merchant.storeCount2.toLongLong()));
    m_storeCount->clear();
}

void QpFavoriteMerchantCell::layoutTexts() {
    const int x = textLeft();
    const int top = pictureTop();
    // The title takes the first line; the label sits on the second and the counts on the third,
    // each count column 90 wide.
    m_detail->setGeometry(x, top + kLine, textWidth(), kLine);
    m_productCount->setGeometry(x, top + kLine * 2, kCountWidth, kLine);
    m_storeCount->setGeometry(x + kCountWidth, top + kLine * 2, kCountWidth, kLine);
    // The badge is a 44-point square inside the row's right margin, centred vertically within
    // kHeight.
    m_invalid->setGeometry(rowWidth() - margin() - kInvalid, (kHeight - kInvalid) / 2, kInvalid, kInvalid);
}
