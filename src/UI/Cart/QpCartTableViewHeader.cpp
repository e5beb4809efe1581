/*
 * Builds a white group head with the select button centred vertically at the left and the name
 * label after it. An untitled QpButton is created last, so it lies above the label, and
 * resizeEvent gives it the label's exact rectangle to take taps on the name.
 */
#include "QpCartTableViewHeader.h"
#include "QpButton.h"
#include "QpCartSelectButton.h"
#include "QpLabel.h"
#include "QpPalette.h"

namespace {
constexpr int kSelectWidth = 36;
}

QpCartTableViewHeader::QpCartTableViewHeader(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QpPalette::fillBackground(this, QpPalette::kWhite);
    QpPalette::addHairlines(this, false, true);
    m_select = QpCartSelectButton::make(this);
    m_name = new QpLabel(this);
    m_name->setFontSize(QpPalette::kFontBody);
    m_name->setTextColor(QpPalette::kTextDark);
    m_click = new QpButton(this);
}

void QpCartTableViewHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_select->setGeometry(0, (height() - kSelectWidth) / 2, kSelectWidth, kSelectWidth);
    const int x = kSelectWidth + QpPalette::kMargin;
    m_name->setGeometry(x, 0, qMax(0, width() - x - QpPalette::kMargin), height());
    // This must follow the name's setGeometry, since it copies that rectangle.
    m_click->setGeometry(m_name->geometry());
}
