/*
 * Press and release tracking for QpControl: a left press on an enabled control marks it pressed
 * and highlighted, and the matching release clears both, sending TouchUpInside only when it lands
 * inside the control and QpTouch::isTap accepts it.
 */
#include "QpControl.h"
#include "QpTouch.h"
#include <QMouseEvent>

QpControl::QpControl(QWidget* parent) : QWidget(parent) {}

void QpControl::setSelected(bool selected) {
    m_selected = selected;
    update();
}

void QpControl::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

void QpControl::sendActions(QpControlEvents events) { Q_EMIT actionsSent(events); }

void QpControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    m_pressed = true;
    setHighlighted(true);
    event->accept();
}

void QpControl::mouseReleaseEvent(QMouseEvent* event) {
    // A release whose press this control did not accept is ignored, so it passes on.
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    setHighlighted(false);
    event->accept();
    if (rect().contains(event->position().toPoint()) && QpTouch::isTap(event)) sendActions(QpControlEvent::TouchUpInside);
}
