/*
 * Draws one title of the tab view's strip. The label and three thin bars are children of the
 * content view, sized by hand on every resize. Selection only swaps the text colour and shows or
 * hides the underline.
 */
#include "QpTabViewSelectorCell.h"
#include "QpLabel.h"
#include "QpPalette.h"

namespace {

// Makes a plain widget filled with one colour, used for the underline, the separator and the
// bottom hairline.
QWidget* bar(QWidget* parent, const QColor& color) {
    auto* view = new QWidget(parent);
    QpPalette::fillBackground(view, color);
    return view;
}
}  // namespace

QpTabViewSelectorCell::QpTabViewSelectorCell(QWidget* parent) : QpCollectionViewCell(parent) {
    setBackgroundColor(QpPalette::kWhite);
    m_label = new QpLabel(contentView());
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFontSize(QpPalette::kFontBody);
    m_label->setTextColor(QpPalette::kTextDark);
    m_underline = bar(contentView(), QpPalette::kBrandRed);
    m_underline->hide();
    m_separator = bar(contentView(), QpPalette::kHairline);
    m_bottomLine = bar(contentView(), QpPalette::kHairline);
}

QString QpTabViewSelectorCell::title() const { return m_label->text(); }

void QpTabViewSelectorCell::setTitle(const QString& title) { m_label->setText(title); }

// The check uses isHidden rather than isVisible, so the answer is right before the cell is on
// screen.
bool QpTabViewSelectorCell::theOne() const { return !m_underline->isHidden(); }

void QpTabViewSelectorCell::setTheOne(bool theOne) {
    m_label->setTextColor(theOne ? QpPalette::kBrandRed : QpPalette::kTextDark);
    m_underline->setHidden(!theOne);
}

void QpTabViewSelectorCell::resizeEvent(QResizeEvent* event) {
    QpCollectionViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_label->setGeometry(0, 0, w, h);
    m_underline->setGeometry(0, h - 4, w, 4);
    // The separator is inset 8 pixels top and bottom. For a height of 40 it spans y 8 to 31 at the
    // last column, and it is never given a negative height.
    m_separator->setGeometry(w - 1, 8, 1, qMax(0, h - 16));
    m_bottomLine->setGeometry(0, h - 1, w, 1);
    // The underline and the bottom hairline overlap at the foot, and raising the underline keeps
    // the red on top.
    m_underline->raise();
}
