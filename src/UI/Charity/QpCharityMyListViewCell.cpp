#include "QpCharityMyListViewCell.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelCharityListItem.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kImageWidth = 100;
constexpr int kImageHeight = 70;
constexpr int kLine = 20;
}  // namespace

QpCharityMyListViewCell::QpCharityMyListViewCell() : QpTableViewCell(Style::Default, kIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    QWidget* c = contentView();
    m_image = new QpImageView(c);
    m_image->setObjectName(u"ibImage"_s);
    m_image->setContentMode(QpImageView::ContentMode::AspectFill);
    m_title = QpLabel::styled(c, u"ibTitle"_s, QpPalette::kFontCaption, QpPalette::kTextDark, true);
    m_amount = QpLabel::styled(c, u"ibMyAmount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_time = QpLabel::styled(c, u"ibMyTime"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
}

void QpCharityMyListViewCell::configCell(const QpModelCharityListItem& item) {
    setImagePath(m_image, item.icon.toString(), u"default640"_s);
    m_title->setText(item.name.toString());
    setAttributedStrings(m_amount, {u"已捐金额: "_s, item.amount.money().toString()}, {std::nullopt, QpPalette::kBrandRed},
                         {}, {});
    m_time->setText(u"已捐时间: %1"_s.arg(item.donationTime.toString()));
}

void QpCharityMyListViewCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    const int w = contentView()->width();
    const int m = QpPalette::kHudMargin;
    const int top = (kHeight - kImageHeight) / 2;
    const int x = m * 2 + kImageWidth;
    const int textWidth = qMax(0, w - x - m);
    m_image->setGeometry(m, top, kImageWidth, kImageHeight);
    m_title->setGeometry(x, top, textWidth, kLine);
    m_amount->setGeometry(x, top + (kImageHeight - kLine) / 2, textWidth, kLine);
    m_time->setGeometry(x, top + kImageHeight - kLine, textWidth, kLine);
}
