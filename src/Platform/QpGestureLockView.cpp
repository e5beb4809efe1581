/*
 * A three-by-three point grid that records the points a left-button drag passes over, in order,
 * and on release turns them into a digit string. That string is judged through the storage: in
 * login mode against the final pattern, in set mode stored as the first drawing or checked against
 * it. A failed drawing turns the line and the selected points to the error colour until the next
 * press.
 */
#include "QpGestureLockView.h"
#include "QpGestureLockStorage.h"
#include "QpSystemStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

QpGestureLockView::QpGestureLockView(QWidget* parent)
    : QWidget(parent),
      m_normal(QpSystemStyle::kSecondaryText),
      m_selectedColor(QpSystemStyle::kTint),
      m_errorColor(QpSystemStyle::kSystemRed) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The layout is asked for a height equal to the width, which keeps the grid square.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void QpGestureLockView::setType(Type type) {
    m_type = type;
    // Switching mode clears any drawing and error state.
    reset();
}

void QpGestureLockView::reset() {
    m_selected.clear();
    m_dragging = false;
    m_error = false;
    update();
}

void QpGestureLockView::setColors(const QColor& normal, const QColor& selected, const QColor& error) {
    m_normal = normal;
    m_selectedColor = selected;
    m_errorColor = error;
    update();
}

void QpGestureLockView::setError(bool error) {
    m_error = error;
    update();
}

QSize QpGestureLockView::sizeHint() const { return {300, 300}; }

// The points sit in the middle of a three-by-three grid of the view's shorter side.
QPointF QpGestureLockView::centerOf(int number) const {
    // Numbers outside 1 to 9 give the origin.
    if (number < 1 || number > 9) return {};
    const qreal side = qMin(width(), height());
    const qreal cell = side / 3.0;
    // A 300 by 400 view gives side 300, cell 100, left 0 and top 50, so point 5 (index 4) sits at
    // (150, 200).
    const qreal left = (width() - side) / 2.0, top = (height() - side) / 2.0;
    const int index = number - 1;
    return {left + cell * (index % 3) + cell / 2.0, top + cell * (index / 3) + cell / 2.0};
}

// The radius is 30% of a cell, 30 for a 300-wide square, so neighbouring circles never overlap and
// at most one can contain a point.
qreal QpGestureLockView::radius() const { return qMin(width(), height()) / 3.0 * 0.3; }

int QpGestureLockView::numberAt(const QPointF& point) const {
    const qreal r = radius();
    for (int n = 1; n <= 9; ++n) {
        const QPointF d = point - centerOf(n);
        if (d.x() * d.x() + d.y() * d.y() <= r * r) return n;
    }
    return 0;
}

void QpGestureLockView::touch(const QPointF& point) {
    m_finger = point;
    const int n = numberAt(point);
    // A point joins only once; passing over it again adds nothing, and points skipped between two
    // circles are not filled in.
    if (n && !m_selected.contains(n)) m_selected.append(n);
    update();
}

void QpGestureLockView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Each press starts a new drawing, dropping the previous selection and error.
    m_selected.clear();
    m_error = false;
    m_dragging = true;
    touch(event->position());
}

void QpGestureLockView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) return;
    touch(event->position());
}

void QpGestureLockView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton) return;
    touch(event->position());
    m_dragging = false;
    update();
    // A release that crossed no point reports nothing.
    if (!m_selected.isEmpty()) finish();
}

// Reports the drawing; a delegate may close the view's screen while it is told, so nothing of the
// view is touched after a report.
void QpGestureLockView::finish() {
    QString drawing;
    // Each number becomes one digit, so the selection 1, 5, 9 gives "159".
    for (int n : std::as_const(m_selected)) drawing.append(QChar(u'0' + n));
    QpGestureLockViewDelegate* delegate = m_delegate.get();
    QpGestureLockStorage* storage = m_storage;
    const int type = m_type;
    if (m_type == Login) {
        // Without a storage a login drawing always fails.
        const bool result = storage && storage->matchesFinal(drawing);
        if (!result) setError(true);
        if (delegate) delegate->didCompleteLoginGesture(this, type, drawing, result);
        return;
    }
    const bool hasFirst = storage && storage->hasFirst();
    // The length check comes before any storage call, so a short drawing is never kept or
    // compared.
    if (m_selected.size() < kMinimumCount) {
        setError(true);
        if (delegate) delegate->connectCirclesLessThanNeedWithGesture(this, type, drawing);
        return;
    }
    if (!hasFirst) {
        // Without a storage the first drawing is reported but not kept, so every later drawing is
        // again treated as a first one.
        if (storage) storage->setFirst(drawing);
        if (delegate) delegate->didCompleteSetFirstGesture(this, type, drawing);
        return;
    }
    // storage is non-null here, since hasFirst is only true when it exists.
    const bool result = storage->matchesFirst(drawing);
    // A mismatch keeps the first drawing stored, so the next attempt is compared with it again.
    if (result) storage->setFinal(drawing);
    else setError(true);
    if (delegate) delegate->didCompleteSetSecondGesture(this, type, drawing, result);
}

void QpGestureLockView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = radius();
    const QColor active = m_error ? m_errorColor : m_selectedColor;
    if (!m_selected.isEmpty()) {
        QPainterPath path(centerOf(m_selected.first()));
        for (int i = 1; i < m_selected.size(); ++i) path.lineTo(centerOf(m_selected.at(i)));
        // During a drag the line runs on from the last point to the finger.
        if (m_dragging) path.lineTo(m_finger);
        // The line width is a sixth of the radius but at least 2: a radius of 30 gives 5.
        p.setPen(QPen(active, qMax<qreal>(2, r / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    for (int n = 1; n <= 9; ++n) {
        const bool on = m_selected.contains(n);
        const QPointF c = centerOf(n);
        p.setPen(QPen(on ? active : m_normal, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r, r);
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(active);
            // A selected point also gets a filled dot of a third of the radius.
            p.drawEllipse(c, r / 3, r / 3);
        }
    }
}
