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

QpFavoriteMerchantCell::QpFavoriteMerchantCell() : QpTableViewCell(Style::Default, kIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    m_panel = new QWidget(contentView());
    QpPalette::fillBackground(m_panel, QpPalette::kWhite);
    m_image = new QpImageView(m_panel);
    m_image->setObjectName(u"ibImage"_s);
    m_image->setContentMode(QpImageView::ContentMode::AspectFill);
    m_title = QpLabel::styled(m_panel, u"ibTitle"_s, QpPalette::kFontCaption, QpPalette::kTextDark, true);
    m_detail = QpLabel::styled(m_panel, u"ibDetail"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_productCount = QpLabel::styled(m_panel, u"ibProductCount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_storeCount = QpLabel::styled(m_panel, u"ibStoreCount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_invalid = new QpImageView(m_panel);
    m_invalid->setObjectName(u"ibInvalid"_s);
    m_invalid->setImage(QpImages::named(u"ic_invalid"_s));
    m_invalid->hide();
}

void QpFavoriteMerchantCell::configCell(const QpMerchantModle& merchant) {
    setImagePath(m_image, merchant.logoUrl.toString(), u"ic_default_mid_image"_s);
    m_title->setText(merchant.name.toString());
    m_detail->setText(merchant.label.toString());
    m_invalid->setVisible(merchant.disabled);
    m_productCount->setText(u"门店:%1"_s.arg(merchant.storeCount2.toLongLong()));
    m_storeCount->clear();
}

void QpFavoriteMerchantCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    const int w = contentView()->width();
    const int m = QpPalette::kHudMargin;
    const int top = (kHeight - kImageSize) / 2;
    const int x = m * 2 + kImageSize;
    const int textWidth = qMax(0, w - x - m);
    m_panel->setGeometry(0, 0, w, kHeight);
    m_image->setGeometry(m, top, kImageSize, kImageSize);
    m_title->setGeometry(x, top, textWidth, kLine);
    m_detail->setGeometry(x, top + kLine, textWidth, kLine);
    m_productCount->setGeometry(x, top + kLine * 2, kCountWidth, kLine);
    m_storeCount->setGeometry(x + kCountWidth, top + kLine * 2, kCountWidth, kLine);
    m_invalid->setGeometry(w - m - kInvalid, (kHeight - kInvalid) / 2, kInvalid, kInvalid);
}
