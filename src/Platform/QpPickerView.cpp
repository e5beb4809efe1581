/*
 * Draws wheels side by side and turns them by click, drag and mouse wheel. The data source gives
 * wheel and row counts, which the reload methods copy into m_wheels. The delegate gives titles
 * while painting and hears choices. Each Wheel keeps its row count and selected row, which is -1
 * only when it has no rows. Press picks a wheel, move records a drag offset, and release or a
 * wheel step turns that into a row through settle. settle is the only place that tells the
 * delegate; selectRow changes the row silently.
 */
#include "QpPickerView.h"
#include "QpTouch.h"
#include "QpSystemStyle.h"
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

QpPickerView::QpPickerView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    QpTouch::setOwnsDrags(this);   // the wheels turn under the finger
    QFont f = font();
    f.setPixelSize(int(QpSystemStyle::kFontPicker));
    setFont(f);
}

void QpPickerView::setDataSource(QpPickerViewDataSource* dataSource) {
    m_dataSource.set(dataSource);
    reloadAllComponents();
}

void QpPickerView::setDelegate(QpPickerViewDelegate* delegate) {
    m_delegate.set(delegate);
    update();
}

void QpPickerView::reloadAllComponents() {
    // Surplus wheels are dropped and new ones start unselected. Kept wheels keep their row, which
    // reloadComponent then clamps.
    const int count = m_dataSource ? qMax(0, m_dataSource->numberOfComponentsInPickerView(this)) : 0;
    while (m_wheels.size() > count) m_wheels.removeLast();
    while (m_wheels.size() < count) m_wheels.append(Wheel{});
    for (int c = 0; c < count; ++c) reloadComponent(c);
    update();
}

void QpPickerView::reloadComponent(int component) {
    if (component < 0 || component >= m_wheels.size()) return;
    Wheel& w = m_wheels[component];
    w.rows = m_dataSource ? qMax(0, m_dataSource->numberOfRowsInComponent(this, component)) : 0;
    if (w.rows == 0) w.selected = -1;
    else w.selected = qBound(0, w.selected, w.rows - 1);
    update();
}

int QpPickerView::numberOfRowsInComponent(int component) const {
    return component >= 0 && component < m_wheels.size() ? m_wheels.at(component).rows : 0;
}

QString QpPickerView::titleForRow(int row, int component) const {
    if (!m_delegate || row < 0 || row >= numberOfRowsInComponent(component)) return {};
    return m_delegate->titleForRow(const_cast<QpPickerView*>(this), row, component);
}

int QpPickerView::selectedRowInComponent(int component) const {
    return component >= 0 && component < m_wheels.size() ? m_wheels.at(component).selected : -1;
}

void QpPickerView::selectRow(int row, int component, bool animated) {
    Q_UNUSED(animated);
    if (component < 0 || component >= m_wheels.size()) return;
    Wheel& w = m_wheels[component];
    if (w.rows == 0) return;
    // Out-of-range rows are clamped, not ignored: row 10 of 3 rows selects row 2.
    w.selected = qBound(0, row, w.rows - 1);
    update();
}

QRect QpPickerView::columnRect(int component) const {
    // The width is split evenly with rounding down. For example, 320 wide with 3 wheels gives
    // 0–106, 106–213 and 213–320, covering the whole width. qMax avoids dividing by zero when
    // there are no wheels.
    const int n = qMax(1, int(m_wheels.size()));
    const int x0 = width() * component / n;
    const int x1 = width() * (component + 1) / n;
    return QRect(x0, 0, x1 - x0, height());
}

int QpPickerView::componentAt(const QPoint& point) const {
    for (int c = 0; c < m_wheels.size(); ++c)
        if (columnRect(c).contains(point)) return c;
    return -1;
}

QPoint QpPickerView::pointForRow(int row, int component) const {
    const QRect col = columnRect(component);
    const int selected = selectedRowInComponent(component);
    // Rows step kRowHeight from the centred selected row. For example, height 216, selected 2 and
    // row 4 give 108 + 2×36 = 180. An empty wheel counts as selected 0, and a drag in progress is
    // ignored.
    const qreal y = height() / 2.0 + (row - qMax(0, selected)) * kRowHeight;
    return QPoint(col.center().x(), qRound(y));
}

void QpPickerView::settle(int component, int row) {
    if (component < 0 || component >= m_wheels.size()) return;
    Wheel& w = m_wheels[component];
    if (w.rows == 0) return;
    w.selected = qBound(0, row, w.rows - 1);
    update();
    if (m_delegate) m_delegate->didSelectRow(this, w.selected, component);
}

void QpPickerView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal mid = height() / 2.0;
    const QRectF band(0, mid - kRowHeight / 2.0, width(), kRowHeight);
    p.fillRect(band, QpSystemStyle::kBarBackground);
    for (int c = 0; c < m_wheels.size(); ++c) {
        const Wheel& w = m_wheels.at(c);
        const QRect col = columnRect(c);
        p.save();
        p.setClipRect(col);
        // Only the pressed wheel shifts, and its offset stays 0 until the drag passes 4 points.
        const qreal offset = c == m_dragComponent ? m_dragOffset : 0;
        for (int r = 0; r < w.rows; ++r) {
            const qreal y = mid + (r - w.selected) * kRowHeight + offset;
            // Only whole rows show: a row cut by the picker's edge would sit half under the bar above it.
            if (y - kRowHeight / 2.0 < 0 || y + kRowHeight / 2.0 > height()) continue;
            // Rows fade and shrink away from the band, as on a turning wheel.
            const qreal distance = qMin(1.0, qAbs(y - mid) / (height() / 2.0));
            QFont f = font();
            // At half the height from the band, the size drops to 75% and the opacity to 25%. For
            // example, 216 high and 54 points off the band gives distance 0.5, size 87.5% and
            // alpha 0.625. The size never goes below 10 pixels.
            f.setPixelSize(qMax(10, qRound(font().pixelSize() * (1.0 - 0.25 * distance))));
            p.setFont(f);
            QColor color = QpSystemStyle::kText;
            color.setAlphaF(float(1.0 - 0.75 * distance));
            p.setPen(color);
            p.drawText(QRectF(col.x() + 4, y - kRowHeight / 2.0, col.width() - 8, kRowHeight), Qt::AlignCenter,
                       titleForRow(r, c));
        }
        p.restore();
    }
    p.setPen(QPen(QpSystemStyle::kSeparator, 1));
    p.drawLine(band.topLeft(), band.topRight());
    p.drawLine(band.bottomLeft(), band.bottomRight());
}

void QpPickerView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A press outside every column gives -1, so the following moves and release do nothing.
    m_dragComponent = componentAt(event->position().toPoint());
    m_pressY = event->position().toPoint().y();
    m_dragOffset = 0;
    m_dragging = false;
}

void QpPickerView::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragComponent < 0) return;
    const int dy = event->position().toPoint().y() - m_pressY;
    // Moves under 4 points keep it a click, so a slightly shaky click still picks the row under
    // the pointer.
    if (!m_dragging && qAbs(dy) < 4) return;
    m_dragging = true;
    m_dragOffset = dy;
    update();
}

void QpPickerView::mouseReleaseEvent(QMouseEvent* event) {
    const int component = m_dragComponent;
    m_dragComponent = -1;
    if (component < 0 || component >= m_wheels.size() || event->button() != Qt::LeftButton) return;
    const Wheel& w = m_wheels.at(component);
    if (w.rows == 0) return;
    int row;
    if (m_dragging) {
        // Dragging down brings earlier rows to the band: an offset of 80 rounds 80/36 to 2, so
        // selected 5 becomes 3.
        row = w.selected - qRound(m_dragOffset / kRowHeight);
    } else {
        // A click: the row under the pointer comes to the band.
        const qreal y = event->position().y() - height() / 2.0;
        // For example, a click 40 points below the centre rounds 40/36 to 1 and moves one row
        // down; a click less than half a row from the centre keeps the row.
        row = w.selected + qRound(y / kRowHeight);
    }
    m_dragOffset = 0;
    m_dragging = false;
    settle(component, row);
}

void QpPickerView::wheelEvent(QWheelEvent* event) {
    const int component = componentAt(event->position().toPoint());
    if (component < 0 || event->angleDelta().y() == 0) return;
    // Scrolling up goes to the previous row. Each event moves exactly one row whatever its size,
    // and settle clamps at the ends.
    settle(component, selectedRowInComponent(component) + (event->angleDelta().y() > 0 ? -1 : 1));
    event->accept();
}
