/*
 * Lays out and measures one row of the single-choice list, with a wrapping text label on the
 * leading side and a hidden check-mark image at the trailing edge. The label's width is shared by
 * layout and measurement: fittingHeight sizes a throwaway label in the row's font, and
 * layoutSubviews places the real label at that same width.
 */
#include "QpSelectedViewControllerCell.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kSide = 15;       // leading and trailing margin
constexpr int kVertical = 9;    // above and below the text
constexpr int kCheck = 14;      // check mark side
constexpr int kGap = 10;        // between the text and the check mark
}

QpSelectedViewControllerCell::QpSelectedViewControllerCell(QWidget* parent)
    : QpTableViewCell(Style::Default, u"cell"_s, parent) {
    m_label = new QpLabel(contentView());
    m_label->setObjectName(u"qpSelectedLabel"_s);
    m_label->setFontSize(QpPalette::kFontCaption);
    m_label->setTextColor(QpPalette::kTextDark);
    m_label->setNumberOfLines(0);
    m_selected = new QpImageView(QpImages::named(u"ic_selected_y"_s), contentView());
    m_selected->setObjectName(u"qpSelectedCheck"_s);
    m_selected->setContentMode(QpImageView::ContentMode::AspectFit);
    m_selected->hide();
}

// Subtracts both margins, the check mark and the gap from the cell width, for example 320 - 30 -
// 14 - 10 = 276, and returns 0 rather than a negative width for very narrow cells.
int QpSelectedViewControllerCell::labelWidth(int cellWidth) const {
    return qMax(0, cellWidth - 2 * kSide - kCheck - kGap);
}

int QpSelectedViewControllerCell::fittingHeight(const QString& text, int cellWidth) const {
    QpLabel probe;
    probe.setFont(m_label->font());
    probe.setNumberOfLines(0);
    probe.setText(text);
    const int w = labelWidth(cellWidth);
    // With no room left for the label, the unwrapped size hint gives the height instead.
    const int h = w > 0 ? probe.heightForWidth(w) : probe.sizeHint().height();
    // Never less than one line of the font, plus 9 above and 9 below.
    return qMax(h, probe.fontMetrics().height()) + 2 * kVertical;
}

void QpSelectedViewControllerCell::layoutSubviews() {
    QpTableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const int h = contentView()->height();
    m_label->setGeometry(kSide, kVertical, labelWidth(width()), qMax(0, h - 2 * kVertical));
    // The check mark sits 15 in from the trailing edge and is centred vertically.
    m_selected->setGeometry(w - kSide - kCheck, (h - kCheck) / 2, kCheck, kCheck);
}
