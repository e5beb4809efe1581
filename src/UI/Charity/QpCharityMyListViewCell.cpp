/*
 * Builds the "我的捐赠" row for one project the user gave to. It shows a 100×70 picture with the
 * project name as title, plus two small grey labels for the donated amount and the time, placed in
 * the text area beside the picture.
 */
#include "QpCharityMyListViewCell.h"
#include "QpImageCache.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelCharityListItem.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kLine = 20;
}  // namespace

QpCharityMyListViewCell::QpCharityMyListViewCell()
    : QpPictureCell(kIdentifier, {.height = kHeight, .picture = QSize(100, 70), .titleHeight = kLine}) {
    m_amount = textLabel(u"ibMyAmount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_time = textLabel(u"ibMyTime"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
}

void QpCharityMyListViewCell::configCell(const QpModelCharityListItem& item) {
    setImagePath(picture(), item.icon.toString(), u"default640"_s);
    title()->setText(item.name.toString());
    // Two runs: only the amount text is coloured brand red, and the empty font list gives neither
    // run a font of its own.
    setAttributedStrings(m_amount, {u"已捐金额: "_s, item.amount.money().toString()}, {std::nullopt, QpPalette::kBrandRed},
                         {}, {});
    m_time->setText(u"已捐时间: %1"_s.arg(item.donationTime.toString()));
}

void QpCharityMyListViewCell::layoutTexts() {
    const int pictureHeight = look().picture.height();
    // With the 70-high picture and 20-high lines, the amount sits at pictureTop + 25, centred on
    // the picture. The time sits at pictureTop + 50, flush with the picture's bottom.
    m_amount->setGeometry(textLeft(), pictureTop() + (pictureHeight - kLine) / 2, textWidth(), kLine);
    m_time->setGeometry(textLeft(), pictureTop() + pictureHeight - kLine, textWidth(), kLine);
}
