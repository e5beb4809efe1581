/*
 * Stores a layer's geometry, colour and visibility. Each setter keeps its value and then asks the
 * superlayer, if there is one, to repaint; a layer not yet added only keeps the values.
 */
#include "QpLayer.h"
#include "QpViewLayer.h"

QpLayer::QpLayer(QObject* parent) : QObject(parent) {}

void QpLayer::setBounds(const QRectF& bounds) {
    m_bounds = bounds;
    changed();
}

void QpLayer::setPosition(const QPointF& position) {
    m_position = position;
    changed();
}

void QpLayer::setAnchorPoint(const QPointF& anchor) {
    m_anchor = anchor;
    changed();
}

QRectF QpLayer::frame() const {
    const QSizeF s = m_bounds.size();
    // Only the size of the bounds counts: size 100×40, position (50, 20) and anchor (0.5, 0.5)
    // give a frame starting at (0, 0).
    return QRectF(m_position - QPointF(m_anchor.x() * s.width(), m_anchor.y() * s.height()), s);
}

void QpLayer::setBackgroundColor(const QColor& color) {
    m_background = color;
    changed();
}

void QpLayer::setHidden(bool hidden) {
    m_hidden = hidden;
    changed();
}

void QpLayer::removeFromSuperlayer() {
    if (m_superlayer) m_superlayer->removeSublayer(this);
}

void QpLayer::changed() {
    if (m_superlayer) m_superlayer->update();
}
