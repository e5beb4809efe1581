#include "QpStoreRow.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpModelStoreItem.h"
#include "QpPalette.h"
#include "QpTagLabel.h"
#include "QpUtility.h"

namespace {
const QString kPlaceholder = QStringLiteral("ic_default_mid_image");
constexpr int kImageSize = 60;
constexpr int kLineHeight = 20;
constexpr int kTagWidth = 36;
constexpr int kDistanceWidth = 70;
constexpr quint64 kQuickPay = 2;

}  // namespace

void QpStoreRow::build(QWidget* parent) {
    image = new QpImageView(parent);
    image->setObjectName(QStringLiteral("ibImage"));
    image->setContentMode(QpImageView::ContentMode::AspectFill);
    title = QpLabel::styled(parent, QStringLiteral("ibTitle"), QpPalette::kFontCaption, QpPalette::kTextDark, true);
    detail = QpLabel::styled(parent, QStringLiteral("ibDetail"), QpPalette::kFontSmall, QpPalette::kTextGrey);
    address = QpLabel::styled(parent, QStringLiteral("ibLocName"), QpPalette::kFontSmall, QpPalette::kTextGrey);
    distance = QpLabel::styled(parent, QStringLiteral("ibLocDistance"), QpPalette::kFontSmall, QpPalette::kTextGrey);
    distance->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tag = new QpTagLabel(parent);
    tag->setObjectName(QStringLiteral("ibTag"));
}

void QpStoreRow::fill(const QpModelStoreItem& store) {
    image->setImage(QpImages::named(kPlaceholder));
    const QString logo = store.logoUrl.toString();
    if (!QpIsBlank(logo)) cacheImageWithURL(image, logo, QpImages::named(kPlaceholder));
    title->setText(store.name.toString());
    detail->setText(store.merchantLabel.toString());
    address->setText(store.address.toString());
    const QString text = store.distance.toString();
    distance->setText(QpIsBlank(text) ? QStringLiteral("0.00 km") : text);
    tag->setTags({QStringLiteral("惠"), QStringLiteral("闪")}, {false, store.offlinePayType == kQuickPay});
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
