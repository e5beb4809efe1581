/*
 * Fills and lays out a store row: a 60-square picture on the left, then three 20-high text lines
 * centred in the cell's height. The lines are the title with a tag box at its right, the merchant
 * label, and the address with the distance at its right. configCell sets the content, and
 * resizeEvent places everything from the content view's width.
 */
#include "QpShopCell.h"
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
// The store's offlinePayType value that lights the quick-pay tag.
constexpr quint64 kQuickPay = 2;

QpLabel* makeLabel(QWidget* parent, const QString& name, qreal size, const QColor& color, bool bold = false) {
    auto* label = new QpLabel(parent);
    label->setObjectName(name);
    label->setFontSize(size, bold);
    label->setTextColor(color);
    return label;
}
}  // namespace

QpShopCell::QpShopCell() : QpTableViewCell(Style::Default, kIdentifier) {
    m_image = new QpImageView(contentView());
    m_image->setObjectName(QStringLiteral("ibImage"));
    m_image->setContentMode(QpImageView::ContentMode::AspectFill);
    m_title = makeLabel(contentView(), QStringLiteral("ibTitle"), QpPalette::kFontCaption, QpPalette::kTextDark, true);
    m_detail = makeLabel(contentView(), QStringLiteral("ibDetail"), QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_address = makeLabel(contentView(), QStringLiteral("ibLocName"), QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_distance = makeLabel(contentView(), QStringLiteral("ibLocDistance"), QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_distance->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tag = new QpTagLabel(contentView());
    m_tag->setObjectName(QStringLiteral("ibTag"));
}

void QpShopCell::configCell(const QpModelStoreItem& store) {
    // The placeholder is set first, so a reused cell never keeps the previous store's picture
    // while the logo loads or when the store has no logo.
    m_image->setImage(QpImages::named(kPlaceholder));
    const QString logo = store.logoUrl.toString();
    // Only a logo address with non-blank text is fetched.
    if (!QpTrimString(logo).isEmpty()) cacheImageWithURL(m_image, logo, QpImages::named(kPlaceholder));
    m_title->setText(store.name.toString());
    m_detail->setText(store.merchantLabel.toString());
    m_address->setText(store.address.toString());
    const QString distance = store.distance.toString();
    // A distance that is empty or only whitespace shows "0.00 km"; any other text is shown as
    // given, untrimmed.
    m_distance->setText(QpTrimString(distance).isEmpty() ? QStringLiteral("0.00 km") : distance);
    // The "惠" tag is always off; "闪" is on only when offlinePayType is 2.
    m_tag->setTags({QStringLiteral("惠"), QStringLiteral("闪")}, {false, store.offlinePayType == kQuickPay});
}

void QpShopCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    const int w = contentView()->width();
    // The picture is centred vertically: (80 - 60) / 2 = 10 from the top.
    const int top = (kHeight - kImageSize) / 2;
    // The text column starts after a margin, the picture and a second margin.
    const int x = QpPalette::kHudMargin * 2 + kImageSize;
    // The text column ends one margin short of the right edge, clamped at 0 for a very narrow
    // cell.
    const int textWidth = qMax(0, w - x - QpPalette::kHudMargin);
    m_image->setGeometry(QpPalette::kHudMargin, top, kImageSize, kImageSize);
    // The title leaves 36 at its right for the tag box, which is right-aligned to the same margin.
    m_title->setGeometry(x, top, textWidth - kTagWidth, kLineHeight);
    m_tag->setGeometry(w - QpPalette::kHudMargin - kTagWidth, top, kTagWidth, kLineHeight);
    m_detail->setGeometry(x, top + kLineHeight, textWidth, kLineHeight);
    // The address is on the third line (top + 40) and leaves 70 at its right for the right-aligned
    // distance.
    m_address->setGeometry(x, top + kLineHeight * 2, textWidth - kDistanceWidth, kLineHeight);
    m_distance->setGeometry(w - QpPalette::kHudMargin - kDistanceWidth, top + kLineHeight * 2, kDistanceWidth, kLineHeight);
}
