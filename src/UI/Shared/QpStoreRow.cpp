/*
 * Creates, fills and positions the widgets of one store row inside a parent the caller supplies.
 * build must run before fill or layout, because those two only touch the widgets it creates.
 * layout places a 60-pixel image on the left and three 20-pixel text lines beside it. The tag
 * shares the first line with the name, and the distance shares the third line with the address.
 */
#include "QpStoreRow.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpModelStoreItem.h"
#include "QpPalette.h"
#include "QpTagLabel.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

namespace {
const QString kRowPlaceholder = u"ic_default_mid_image"_s;
constexpr int kRowImageSize = 60;
constexpr int kRowLineHeight = 20;
constexpr int kTagWidth = 36;
constexpr int kDistanceWidth = 70;
// The offlinePayType value that turns on the "闪" tag.
constexpr quint64 kQuickPay = 2;

}  // namespace

void QpStoreRow::build(QWidget* parent) {
    image = new QpImageView(parent);
    image->setObjectName(u"ibImage"_s);
    image->setContentMode(QpImageView::ContentMode::AspectFill);
    title = QpLabel::styled(parent, u"ibTitle"_s, QpPalette::kFontCaption, QpPalette::kTextDark, true);
    detail = QpLabel::styled(parent, u"ibDetail"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    address = QpLabel::styled(parent, u"ibLocName"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    distance = QpLabel::styled(parent, u"ibLocDistance"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    distance->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tag = new QpTagLabel(parent);
    tag->setObjectName(u"ibTag"_s);
}

void QpStoreRow::fill(const QpModelStoreItem& store) {
    // The placeholder is set first so a reused row never shows a previous store's picture while
    // the logo loads, and it stays when the logo URL is blank.
    image->setImage(QpImages::named(kRowPlaceholder));
    const QString logo = store.logoUrl.toString();
    if (!QpIsBlank(logo)) cacheImageWithURL(image, logo, QpImages::named(kRowPlaceholder));
    title->setText(store.name.toString());
    detail->setText(store.merchantLabel.toString());
    address->setText(store.address.toString());
    const QString text = store.distance.toString();
    distance->setText(QpIsBlank(text) ? u"0.00 km"_s : text);
    // The flags pair with the tags by position: "惠" always gets false, and "闪" gets true only for
    // quick-pay stores.
    tag->setTags({u"惠"_s, u"闪"_s}, {false, store.offlinePayType == kQuickPay});
}

void QpStoreRow::layout(int width, int height) {
    // Centres the image vertically; the shop cell's height of 80 gives a top of 10.
    const int top = (height - kRowImageSize) / 2;
    const int x = QpPalette::kHudMargin * 2 + kRowImageSize;
    // Clamped at zero so a very narrow row gives no negative width to the full-width lines.
    const int textWidth = qMax(0, width - x - QpPalette::kHudMargin);
    image->setGeometry(QpPalette::kHudMargin, top, kRowImageSize, kRowImageSize);
    // The name is shortened by the tag's 36 pixels, and the tag is pinned to the right end of the
    // same line.
    title->setGeometry(x, top, textWidth - kTagWidth, kRowLineHeight);
    tag->setGeometry(width - QpPalette::kHudMargin - kTagWidth, top, kTagWidth, kRowLineHeight);
    detail->setGeometry(x, top + kRowLineHeight, textWidth, kRowLineHeight);
    // The address leaves 70 pixels on the right of the third line for the right-aligned distance.
    address->setGeometry(x, top + kRowLineHeight * 2, textWidth - kDistanceWidth, kRowLineHeight);
    distance->setGeometry(width - QpPalette::kHudMargin - kDistanceWidth, top + kRowLineHeight * 2, kDistanceWidth, kRowLineHeight);
}
