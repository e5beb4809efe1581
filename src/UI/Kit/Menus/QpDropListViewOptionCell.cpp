/*
 * Draws one row of the option list: the option text on the left and, only while the row is the
 * chosen one, a check-mark image on the right. The labels are created lazily on the first
 * setCellTitle. layoutSubviews places them only after that, so a reused cell is built once and
 * then just updated.
 */
#include "QpDropListViewOptionCell.h"
#include "QpDropListViewButtonTypeBase.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

namespace {
// One margin value is used for all three gaps, so the text width is the content width minus the
// image and three margins.
constexpr int kOptionMargin = 8;   // text from the leading edge, text to image, image to the trailing edge
}

QpDropListViewOptionCell::QpDropListViewOptionCell(QWidget* parent)
    : QpTableViewCell(Style::Default, u"cell"_s, parent) {}

void QpDropListViewOptionCell::build() {
    // The guard makes build idempotent: the labels are created once per cell, however often it is
    // reused.
    if (m_title) return;
    setSelectionStyle(SelectionStyle::None);
    m_title = new QpLabel(contentView());
    m_title->setObjectName(u"ibTitle"_s);
    m_title->setFontSize(QpPalette::kFontBody);
    // Starts dark grey; setCellTitle sets the colour again on each use.
    m_title->setTextColor(QpDropListViewButtonTypeBase::kDark);
    m_image = new QpImageView(contentView());
    m_image->setObjectName(u"ibImage"_s);
    m_image->setContentMode(QpImageView::ContentMode::Center);
    m_title->show();
    m_image->show();
}

void QpDropListViewOptionCell::setCellTitle(const QString& title, bool selected) {
    build();
    m_title->setText(title);
    m_title->setTextColor(selected ? QpDropListViewButtonTypeBase::kRed : QpDropListViewButtonTypeBase::kDark);
    // An empty image removes the check mark, so a reused row that was chosen loses it.
    m_image->setImage(selected ? QpImages::named(u"ic_selected_y"_s) : QImage());
    // Relayout right away, because the image and its size hint change with the selection.
    layoutSubviews();
}

void QpDropListViewOptionCell::layoutSubviews() {
    QpTableViewCell::layoutSubviews();
    // Before the first setCellTitle there is nothing to place.
    if (!m_title) return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    // The image keeps its own width; the text takes what is left.
    const QSize image = m_image->sizeHint();
    // Example: content width 375 and an image 20 wide give imageX = 375 - 8 - 20 = 347.
    const int imageX = w - kOptionMargin - image.width();
    m_image->setGeometry(imageX, (h - image.height()) / 2, image.width(), image.height());
    // With imageX 347 the title gets 347 - 16 = 331 wide; qMax keeps the width at 0 when the row
    // is too narrow.
    m_title->setGeometry(kOptionMargin, 0, qMax(0, imageX - kOptionMargin - kOptionMargin), h);
}
