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
const QString kPlaceholder = u"ic_default_mid_image"_s;
constexpr int kImageSize = 60;
constexpr int kLineHeight = 20;
constexpr int kTagWidth = 36;
constexpr int kDistanceWidth = 70;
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
    image->setImage(QpImages::named(kPlaceholder));
    const QString logo = store.logoUrl.toString();
    if (!QpIsBlank(logo)) cacheImageWithURL(image, logo, QpImages::named(kPlaceholder));
    title->setText(store.name.toString());
    detail->setText(store.merchantLabel.toString());
    address->setText(store.address.toString());
    const QString text = store.distance.toString();
    distance->setText(QpIsBlank(text) ? u"0.00 km"_s : text);
    tag->setTags({u"惠"_s, u"闪"_s}, {false, store.offlinePayType == kQuickPay});
}

void QpStoreRow::layout(int width, int height) {
    const int top = (height - kImageSize) / 2;
    const int x = QpPalette::kHudMargin * 2 + kImageSize;
    const int textWidth = qMax(0, width - x - QpPalette::kHudMargin);
    image->setGeometry(QpPalette::kHudMargin, top, kImageSize, kImageSize);
    title->setGeometry(x, top, textWidth - kTagWidth, kLineHeight);
    tag->setGeometry(width - QpPalette::kHudMargin - kTagWidth, top, kTagWidth, kLineHeight);
    detail->setGeometry(x, top + kLineHeight, textWidth, kLineHeight);
    address->setGeometry(x, top + kLineHeight * 2, textWidth - kDistanceWidth, kLineHeight);
    distance->setGeometry(width - QpPalette::kHudMargin - kDistanceWidth, top + kLineHeight * 2, kDistanceWidth, kLineHeight);
}
