/*
 * A cell widget whose content child always fills it, with an optional background colour painted
 * underneath. The selection and highlight setters and prepareForReuse() only store flags and
 * repaint.
 */
#include "QpCollectionViewCell.h"
#include <QPainter>

using namespace Qt::StringLiterals;

QpCollectionViewCell::QpCollectionViewCell(QWidget* parent) : QWidget(parent) {
    m_content = new QWidget(this);
    m_content->setObjectName(u"qpCellContent"_s);
}

void QpCollectionViewCell::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void QpCollectionViewCell::setSelected(bool selected) {
    m_selected = selected;
    update();
}

void QpCollectionViewCell::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

void QpCollectionViewCell::prepareForReuse() {
    m_selected = false;
    m_highlighted = false;
    update();
}

void QpCollectionViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_content->setGeometry(rect());
}

void QpCollectionViewCell::paintEvent(QPaintEvent*) {
    // An invalid or fully transparent colour paints nothing.
    if (m_background.isValid() && m_background.alpha() > 0) QPainter(this).fillRect(rect(), m_background);
}
