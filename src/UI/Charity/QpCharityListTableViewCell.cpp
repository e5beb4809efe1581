#include "QpCharityListTableViewCell.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelCharityListItem.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kImageWidth = 120;
constexpr int kImageHeight = 90;
constexpr int kLine = 20;
}  // namespace

QpCharityListTableViewCell::QpCharityListTableViewCell() : QpTableViewCell(Style::Default, kIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    QWidget* c = contentView();
    m_image = new QpImageView(c);
    m_image->setObjectName(u"ibImage"_s);
    m_image->setContentMode(QpImageView::ContentMode::AspectFill);
    m_title = QpLabel::styled(c, u"ibTitle"_s, QpPalette::kFontCaption, QpPalette::kTextDark, true);
    m_detail = QpLabel::styled(c, u"ibDetail"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_detail->setNumberOfLines(2);
    m_detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_merchant = QpLabel::styled(c, u"ibMerchant"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_count = QpLabel::styled(c, u"ibCount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void QpCharityListTableViewCell::configCell(const QpModelCharityListItem& item) {
    setImagePath(m_image, item.icon.toString(), u"default640"_s);
    m_title->setText(item.name.toString());
    m_detail->setText(item.desc.toString());
    m_merchant->setText(item.merchantName.toString());
    setAttributedStrings(m_count, {u"共"_s, QString::number(item.totalUsers.toLongLong()), u"人捐赠"_s},
                         {std::nullopt, QpPalette::kBrandRed, std::nullopt},
                         {std::nullopt, QpPalette::font(QpPalette::kFontBody), std::nullopt}, {});
}

void QpCharityListTableViewCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    const int w = contentView()->width();
    const int m = QpPalette::kHudMargin;
    const int top = (kHeight - kImageHeight) / 2;
    const int x = m * 2 + kImageWidth;
    const int textWidth = qMax(0, w - x - m);
    m_image->setGeometry(m, top, kImageWidth, kImageHeight);
    m_title->setGeometry(x, top, textWidth, kLine);
    m_detail->setGeometry(x, top + kLine + 2, textWidth, kLine * 2);
    m_merchant->setGeometry(x, top + kImageHeight - kLine, textWidth / 2, kLine);
    m_count->setGeometry(x + textWidth / 2, top + kImageHeight - kLine, textWidth - textWidth / 2, kLine);
}
