/*
 * Fills and lays out one charity project's list row on top of the picture cell base. The
 * constructor adds three small grey labels beside the picture. configCell copies an item's fields
 * into them, and the layoutTexts override places them relative to the picture.
 */
#include "QpCharityListTableViewCell.h"
#include "QpImageCache.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelCharityListItem.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kLine = 20;
}  // namespace

// The base gets a 110-high row with a 120×90 picture and a title line of kLine (20) pixels.
QpCharityListTableViewCell::QpCharityListTableViewCell()
    : QpPictureCell(kIdentifier, {.height = kHeight, .picture = QSize(120, 90), .titleHeight = kLine}) {
    m_detail = textLabel(u"ibDetail"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    // Two lines, top-aligned, so a short description starts right under the title instead of
    // centring in its 40-pixel box.
    m_detail->setNumberOfLines(2);
    m_detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_merchant = textLabel(u"ibMerchant"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_count = textLabel(u"ibCount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void QpCharityListTableViewCell::configCell(const QpModelCharityListItem& item) {
    setImagePath(picture(), item.icon.toString(), u"default640"_s);
    title()->setText(item.name.toString());
    m_detail->setText(item.desc.toString());
    m_merchant->setText(item.merchantName.toString());
    // Three runs build "共N人捐赠". Only the middle count is given the brand red and the body font;
    // the nullopt entries give the first and last runs no colour or font of their own.
    setAttributedStrings(m_count, {u"共"_s, QString::number(item.totalUsers.toLongLong()), u"人捐赠"_s},
                         {std::nullopt, QpPalette::kBrandRed, std::nullopt},
                         {std::nullopt, QpPalette::font(QpPalette::kFontBody), std::nullopt}, {});
}

void QpCharityListTableViewCell::layoutTexts() {
    const int x = textLeft();
    const int top = pictureTop();
    const int width = textWidth();
    // Worked example with pictureTop 10: the description spans 32 to 72 (under the 20-high title
    // plus 2 pixels). Merchant and count share the last line, 80 to 100, which ends at the
    // picture's bottom edge.
    const int bottom = top + look().picture.height();
    m_detail->setGeometry(x, top + kLine + 2, width, kLine * 2);
    m_merchant->setGeometry(x, bottom - kLine, width / 2, kLine);
    // The count takes width - width / 2 so an odd width loses no pixel: 201 splits into 100 for
    // the merchant and 101 for the count.
    m_count->setGeometry(x + width / 2, bottom - kLine, width - width / 2, kLine);
}
