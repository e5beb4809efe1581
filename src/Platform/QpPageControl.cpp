#include "QpPageControl.h"
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

QpPageControl::QpPageControl(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void QpPageControl::setNumberOfPages(int pages) {
    m_pages = qMax(0, pages);
    setCurrentPage(m_current);
    update();
}

void QpPageControl::setCurrentPage(int page) {
    m_current = m_pages > 0 ? qBound(0, page, m_pages - 1) : 0;
    update();
}

void QpPageControl::setPageIndicatorTintColor(const QColor& color) {
    m_dot = color;
    update();
}

void QpPageControl::setCurrentPageIndicatorTintColor(const QColor& color) {
    m_currentDot = color;
    update();
}

void QpPageControl::setHidesForSinglePage(bool hides) {
    m_hidesForSinglePage = hides;
    update();
}

QRectF QpPageControl::dotRect(int page) const {
    const qreal rowWidth = (m_pages - 1) * kDotPitch;
    const QPointF centre(width() / 2.0 - rowWidth / 2 + page * kDotPitch, height() / 2.0);
    return QRectF(centre - QPointF(kDotDiameter / 2, kDotDiameter / 2), QSizeF(kDotDiameter, kDotDiameter));
}

void QpPageControl::paintEvent(QPaintEvent*) {
    if (m_pages == 0 || (m_pages == 1 && m_hidesForSinglePage)) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_pages; ++i) {
        p.setBrush(i == m_current ? m_currentDot : m_dot);
        p.drawEllipse(dotRect(i));
    }
    // The current dot keeps a ring of the other dots' colour, so it stays visible on a picture of its
    // own colour (a red dot on a red banner).
    if (m_current >= 0 && m_current < m_pages && m_currentDot != m_dot) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(m_dot, 1.5));
        p.drawEllipse(QRectF(dotRect(m_current)).adjusted(0.75, 0.75, -0.75, -0.75));
    }
}

void QpPageControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A disabled control lets touches through to what lies beneath it.
    if (event->type() == QEvent::EnabledChange) setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
}

void QpPageControl::mousePressEvent(QMouseEvent* event) { event->accept(); }
