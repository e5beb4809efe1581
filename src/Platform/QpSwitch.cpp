/*
 * Paints a checkable button as a switch: a fixed 51×31 rounded track centred in the widget, filled
 * with the on tint when checked or outlined when not, and a round knob at its right or left end.
 */
#include "QpSwitch.h"
#include "QpSystemStyle.h"
#include <QPainter>

QpSwitch::QpSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void QpSwitch::setOnTintColor(const QColor& color) {
    m_onTint = color;
    update();
}

void QpSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF size(51, 31);
    const QRectF track(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    const qreal r = track.height() / 2;
    if (!isEnabled()) p.setOpacity(0.5);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_onTint);
    } else {
        p.setPen(QPen(QpSystemStyle::kSeparator, 1.5));
        p.setBrush(QpSystemStyle::kBackground);
    }
    p.drawRoundedRect(track.adjusted(0.75, 0.75, -0.75, -0.75), r, r);
    // The knob is 27 across with a 2-point gap, so in a 51-wide widget it sits at x 22 when on and
    // x 2 when off.
    const qreal d = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    p.setPen(QPen(QpSystemStyle::kSwitchKnobEdge, 0.5));
    p.setBrush(QpSystemStyle::kBackground);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
}
