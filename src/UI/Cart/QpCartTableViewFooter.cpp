/*
 * Paints a white bar with the hairlines that addHairlines' two flags pick, and one right-aligned
 * label. Each resize stretches that label to the bar's full height between the side margins.
 */
#include "QpCartTableViewFooter.h"
#include "QpLabel.h"
#include "QpPalette.h"

QpCartTableViewFooter::QpCartTableViewFooter(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QpPalette::fillBackground(this, QpPalette::kWhite);
    QpPalette::addHairlines(this, true, false);
    m_detail = new QpLabel(this);
    m_detail->setFontSize(QpPalette::kFontBody);
    m_detail->setTextColor(QpPalette::kTextDark);
    m_detail->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void QpCartTableViewFooter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_detail->setGeometry(QpPalette::kMargin, 0, qMax(0, width() - 2 * QpPalette::kMargin), height());
}
