/*
 * Draws a twelve-spoke spinner whose spokes fade from faint to full colour around the circle, and
 * rotates it by stepping a phase on a QpTimer. The style picks the default colour and the size
 * hint, and setColor can override the colour afterwards. startAnimating shows the widget and runs
 * the timer. stopAnimating halts the timer and, when hidesWhenStopped is set, hides the widget
 * again.
 */
#include "QpActivityIndicatorView.h"
#include "QpClock.h"
#include "QpSystemStyle.h"
#include <QPainter>
#include <QtMath>

QpActivityIndicatorView::QpActivityIndicatorView(Style style, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // setStyle runs before resize(sizeHint()) because sizeHint reads m_style, which has no default
    // initializer.
    setStyle(style);
    resize(sizeHint());
    // The timer is a Qt child of the view, so it is destroyed with it.
    m_timer = new QpTimer(this);
    connect(m_timer, &QpTimer::timeout, this, [this]() {
        // The phase cycles 0..11, one step per timeout, and every step repaints.
        m_phase = (m_phase + 1) % 12;
        update();
    });
    // The view starts hidden whatever hidesWhenStopped says; only startAnimating shows it.
    setVisible(false);
}

void QpActivityIndicatorView::setStyle(Style style) {
    m_style = style;
    m_color = style == Style::Gray ? QpSystemStyle::kSpinnerGray : QpSystemStyle::kLightText;
    updateGeometry();
    update();
}

void QpActivityIndicatorView::setColor(const QColor& color) {
    m_color = color;
    update();
}

QSize QpActivityIndicatorView::sizeHint() const {
    return m_style == Style::WhiteLarge ? QSize(37, 37) : QSize(20, 20);
}

void QpActivityIndicatorView::startAnimating() {
    m_animating = true;
    setVisible(true);
    // If the timer is already active it is not started again, so a repeated start keeps the
    // current phase.
    if (!m_timer->isActive()) m_timer->start(80, true);
}

void QpActivityIndicatorView::stopAnimating() {
    m_animating = false;
    m_timer->stop();
    // With hidesWhenStopped off the last frame stays on screen, frozen at its phase.
    if (m_hides) setVisible(false);
}

void QpActivityIndicatorView::setHidesWhenStopped(bool hides) {
    m_hides = hides;
    if (hides && !m_animating) setVisible(false);
}

void QpActivityIndicatorView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Spoke sizes scale with the shorter side: at 20 px, outer 10, inner 4.5, thickness 2 (the 2
    // px floor); at 37 px, outer 18.5, inner about 8.3, thickness 3.7.
    const qreal side = qMin(width(), height());
    const qreal outer = side / 2;
    const qreal inner = outer * 0.45;
    const qreal thickness = qMax<qreal>(2.0, side / 10);
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 12; ++i) {
        QColor c = m_color;
        // The spoke at the phase gets alpha 0.25 and the one just before it gets 1.0; for example,
        // at phase 3 spoke 3 is faintest and spoke 2 is fully opaque (offset 11/11). As the phase
        // grows the bright spoke moves clockwise.
        c.setAlphaF(0.25 + 0.75 * (((i - m_phase + 12) % 12) / 11.0));
        p.setPen(QPen(c, thickness, Qt::SolidLine, Qt::RoundCap));
        // Spoke 0 points straight up and each next one is 30 degrees further clockwise, because x
        // uses sin and y uses -cos.
        const qreal a = qDegreesToRadians(30.0 * i);
        // The outer end is pulled in by half the thickness so the round cap stays inside the
        // widget.
        p.drawLine(QPointF(inner * qSin(a), -inner * qCos(a)), QPointF((outer - thickness / 2) * qSin(a),
                                                                          -(outer - thickness / 2) * qCos(a)));
    }
}
