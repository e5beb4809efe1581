#include "QpShopListCollectionViewCell.h"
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

QpShopListCollectionViewCell::QpShopListCollectionViewCell() {
    QpPalette::fillBackground(this, QpPalette::kWhite);
    m_image = new QpImageView(contentView());
    m_image->setObjectName(QStringLiteral("ibImage"));
    m_image->setContentMode(QpImageView::ContentMode::AspectFill);
    m_title = new QpLabel(contentView());
    m_title->setObjectName(QStringLiteral("ibTitle"));
    m_title->setFontSize(QpPalette::kFontCaption, true);
    m_title->setTextColor(QpPalette::kTextDark);
    m_detail = new QpLabel(contentView());
    m_detail->setObjectName(QStringLiteral("ibDetail"));
    m_detail->setFontSize(QpPalette::kFontSmall);
    m_detail->setTextColor(QpPalette::kTextGrey);
    m_address = new QpLabel(contentView());
    m_address->setObjectName(QStringLiteral("ibLocName"));
    m_address->setFontSize(QpPalette::kFontSmall);
    m_address->setTextColor(QpPalette::kTextGrey);
    m_distance = new QpLabel(contentView());
    m_distance->setObjectName(QStringLiteral("ibLocDistance"));
    m_distance->setFontSize(QpPalette::kFontSmall);
    m_distance->setTextColor(QpPalette::kTextGrey);
    m_distance->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tag = new QpTagLabel(contentView());
    m_tag->setObjectName(QStringLiteral("ibTag"));
    m_line = new QWidget(contentView());
    QpPalette::fillBackground(m_line, QpPalette::kHairline);
}

QString QpShopListCollectionViewCell::distanceText(const QpModelStoreItem& store) {
    const QString distance = store.distance.toString();
    return QpTrimString(distance).isEmpty() ? QStringLiteral("0.00 km") : distance;
}

void QpShopListCollectionViewCell::configCell(const QpModelStoreItem& store) {
    m_image->setImage(QpImages::named(kPlaceholder));
    const QString logo = store.logoUrl.toString();
    if (!QpTrimString(logo).isEmpty()) cacheImageWithURL(m_image, logo, QpImages::named(kPlaceholder));
    m_title->setText(store.name.toString());
    m_detail->setText(store.merchantLabel.toString());
    m_address->setText(store.address.toString());
    m_distance->setText(distanceText(store));
    m_tag->setTags({QStringLiteral("惠"), QStringLiteral("闪")}, {false, store.offlinePayType == kQuickPay});
}

void QpShopListCollectionViewCell::resizeEvent(QResizeEvent* event) {
    QpCollectionViewCell::resizeEvent(event);
    const int w = width();
    const int top = (kHeight - kImageSize) / 2;
    const int x = QpPalette::kHudMargin * 2 + kImageSize;
    const int textWidth = qMax(0, w - x - QpPalette::kHudMargin);
    contentView()->setGeometry(rect());
    m_image->setGeometry(QpPalette::kHudMargin, top, kImageSize, kImageSize);
    m_title->setGeometry(x, top, textWidth - kTagWidth, kLineHeight);
    m_tag->setGeometry(w - QpPalette::kHudMargin - kTagWidth, top, kTagWidth, kLineHeight);
    m_detail->setGeometry(x, top + kLineHeight, textWidth, kLineHeight);
    m_address->setGeometry(x, top + kLineHeight * 2, textWidth - kDistanceWidth, kLineHeight);
    m_distance->setGeometry(w - QpPalette::kHudMargin - kDistanceWidth, top + kLineHeight * 2, kDistanceWidth, kLineHeight);
    m_line->setGeometry(x, kHeight - 1, w - x, 1);
}
