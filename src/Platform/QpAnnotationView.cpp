/*
 * Paints map pin views and sizes annotation views. The base view holds only a weak reference to
 * its annotation, so a view never keeps its annotation alive. The pin subclass chooses a fill from
 * its colour number and draws a head over a point at the bottom centre.
 */
#include "QpAnnotationView.h"
#include "QpSystemStyle.h"
#include <QPainter>
#include <QPainterPath>

QpAnnotationView::QpAnnotationView(const std::shared_ptr<QpAnnotation>& annotation, const QString& reuseIdentifier,
                                   QWidget* parent)
    : QWidget(parent), m_annotation(annotation), m_reuseIdentifier(reuseIdentifier) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // During construction this call resolves to QWidget::sizeHint, not to a subclass override;
    // that size is invalid without a layout, so every view starts at the pin's 22 by 34.
    resize(sizeHint().isValid() ? sizeHint() : QSize(QpPinAnnotationView::kWidth, QpPinAnnotationView::kHeight));
}

void QpPinAnnotationView::setPinColor(int color) {
    m_pinColor = color;
    update();
}

void QpPinAnnotationView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Any value other than 1 or 2, not just 0, falls back to the tint.
    const QColor fill = m_pinColor == 1 ? QpSystemStyle::kMapPinGreen
                        : m_pinColor == 2 ? QpSystemStyle::kMapPinPurple
                                          : QpSystemStyle::kTint;
    const qreal w = width();
    // With the 22 px width the head has radius 10 and centre (11, 11).
    const qreal r = w / 2 - 1;
    // A round head over a point at the bottom centre.
    QPainterPath path;
    path.moveTo(w / 2, height() - 1);
    path.lineTo(w / 2 - r * 0.55, r * 1.6);
    // The arc starts at 215 degrees at the lower left of the head and sweeps 250 degrees clockwise
    // over the top; closeSubpath then joins its end back to the bottom tip.
    path.arcTo(QRectF(1, 1, 2 * r, 2 * r), 215, -250);
    path.closeSubpath();
    painter.setPen(QPen(fill.darker(130), 1));
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QpSystemStyle::kBackground);
    // A dot in the background colour, radius 0.38 of the head (3.8 px at 22 px width), sits in the
    // head's centre.
    painter.drawEllipse(QPointF(w / 2, 1 + r), r * 0.38, r * 0.38);
}
