/*
 * Builds a cart line on one white panel and places every part by hand in resizeEvent. The
 * constructor creates the children and sets their fonts and colours once. Each resize stretches
 * the panel over the content view and recomputes every rectangle from the fixed sizes above and
 * the base row height kHeight, not from the cell's actual height.
 */
#include "QpCartTableViewCell.h"
#include "QpButton.h"
#include "QpButtonCount.h"
#include "QpCartSelectButton.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpTagLabel.h"

namespace {
constexpr int kSelectWidth = 36;
constexpr int kPicture = 80;
constexpr int kStepperWidth = 100;
constexpr int kStepperHeight = 28;
constexpr int kLine = 18;
constexpr int kDescHeight = 24;
constexpr int kTagsWidth = 36;
}

QpCartTableViewCell::QpCartTableViewCell() : QpTableViewCell(Style::Default, kIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    m_panel = new QWidget(contentView());
    m_panel->setAutoFillBackground(true);
    QpPalette::fillBackground(m_panel, QpPalette::kWhite);
    m_select = QpCartSelectButton::make(m_panel);
    m_image = new QpImageView(m_panel);
    m_title = new QpLabel(m_panel);
    m_title->setFontSize(QpPalette::kFontBody);
    m_title->setTextColor(QpPalette::kTextDark);
    m_detail = new QpLabel(m_panel);
    m_detail->setFontSize(QpPalette::kFontSmall);
    m_detail->setTextColor(QpPalette::kTextGrey);
    m_price = new QpLabel(m_panel);
    m_price->setFontSize(QpPalette::kFontBody, true);
    m_price->setTextColor(QpPalette::kBrandRed);
    m_payInfo = new QpLabel(m_panel);
    m_payInfo->setFontSize(QpPalette::kFontSmall);
    m_payInfo->setTextColor(QpPalette::kTextGrey);
    m_tags = new QpTagLabel(m_panel);
    m_count = new QpButtonCount(m_panel);
    m_desc = new QpLabel(m_panel);
    m_desc->setFontSize(QpPalette::kFontSmall);
    m_desc->setTextColor(QpPalette::kTextGrey);
}

void QpCartTableViewCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    const int w = contentView()->width();
    const int h = contentView()->height();
    m_panel->setGeometry(0, 0, w, h);
    const int m = QpPalette::kMargin;
    // The picture is centred in the 110-point base row whatever the cell's height. For example,
    // top = (110 - 80) / 2 = 15, and the select button's top is 15 + (80 - 36) / 2 = 37.
    const int top = (int(kHeight) - kPicture) / 2;
    m_select->setGeometry(0, top + (kPicture - kSelectWidth) / 2, kSelectWidth, kSelectWidth);
    m_image->setGeometry(kSelectWidth, top, kPicture, kPicture);
    const int x = kSelectWidth + kPicture + m;
    // Widths are clamped at 0, so a very narrow cell shrinks the text column to nothing instead of
    // giving a negative width.
    const int textWidth = qMax(0, w - x - m);
    const int rowGap = kLine + QpPalette::kGapSmall / 2;   // title, introduction, payment ways, then price and stepper
    // The text column starts kGapSmall above the picture's top, and each following row sits rowGap
    // below the last.
    m_title->setGeometry(x, top - QpPalette::kGapSmall, textWidth, kLine);
    m_detail->setGeometry(x, top - QpPalette::kGapSmall + rowGap, textWidth, kLine);
    const int third = top - QpPalette::kGapSmall + 2 * rowGap;
    m_payInfo->setGeometry(x, third, qMax(0, textWidth - kTagsWidth), kLine);
    // The tags sit at the right end of the payment row, 2 points lower and 4 shorter. The payment
    // text stops kTagsWidth before them.
    m_tags->setGeometry(w - m - kTagsWidth, third + 2, kTagsWidth, kLine - 4);
    const int bottom = top + kPicture + QpPalette::kGapSmall;
    m_price->setGeometry(x, bottom - kStepperHeight, qMax(0, textWidth - kStepperWidth), kStepperHeight);
    m_count->setGeometry(w - m - kStepperWidth, bottom - kStepperHeight, kStepperWidth, kStepperHeight);
    // The remark starts kGapSmall above the end of the base row and runs 24 points, so it lies
    // within the taller kHeightWithDesc (134 = 110 + 24).
    m_desc->setGeometry(kSelectWidth, int(kHeight) - QpPalette::kGapSmall, qMax(0, w - kSelectWidth - m), kDescHeight);
}
