/*
 * Implements the hairline layer. Construction attaches it to the view's layer. Each
 * layoutSublayers call recolours it with the view's border colour and places a one-pixel strip
 * that runs from the indent to the right edge.
 */
#include "QpBorderLayer.h"
#include "QpBorderIBnspectable.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include "QpViewLayer.h"
#include <QWidget>

QpBorderLayer::QpBorderLayer(qint64 type, qint64 indent, QWidget* weekView)
    : m_type(type), m_indent(indent), m_weekView(weekView) {
    setBackgroundColor(QpPalette::kClear);
    if (!weekView) return;
    setBounds(QRectF(weekView->rect()));
    QpViewLayer::of(weekView)->addSublayer(this);
}

void QpBorderLayer::layoutSublayers() {
    if (!m_weekView) return;
    const qreal px = QpScreen::onePixel();
    const qreal w = m_weekView->width();
    const qreal h = m_weekView->height();
    setBackgroundColor(borderColor(m_weekView));
    setAnchorPoint(QPointF(0, 0));
    setBounds(QRectF(0, 0, w - m_indent, px));
    // Top lines sit at y 0, and bottom lines one pixel above the view's bottom edge.
    if (m_type == 0) setPosition(QPointF(m_indent, 0));
    else if (m_type == 2 || m_type == 3) return;
    else setPosition(QPointF(m_indent, h - px));
}
