/*
 * Turns presses and slides over a vertical column of short strings into section picks. The entries
 * share the widget's height evenly up to a cap and the stack is centred, and rectForIndex and
 * indexAt use the same layout, so painting and hit-testing agree. A press starts a touch and
 * reports the entry under it, a move reports only a change of entry, and a release ends the touch.
 * Each report goes first to a Qt signal, then to the delegate if one is set.
 */
#include "QpTableViewIndexBar.h"
#include "QpTouch.h"
#include "QpSystemStyle.h"
#include <QMouseEvent>
#include <QPainter>

namespace {
// Cap on one entry's height: with few entries each stays this tall and the stack is centred rather
// than stretched.
constexpr qreal kMaxEntryHeight = 16;
}

QpTableViewIndexBar::QpTableViewIndexBar(QWidget* parent) : QWidget(parent) {
    QpTouch::setOwnsDrags(this);   // a finger moving along the bar picks sections, it does not scroll the table
}

void QpTableViewIndexBar::setIndexes(const QStringList& indexes) {
    m_indexes = indexes;
    // The size hint depends on the entry count, so the layout has to be told.
    updateGeometry();
    update();
}

void QpTableViewIndexBar::setTextColor(const QColor& color) {
    m_color = color;
    update();
}

// At 14 per entry, below the 16 cap, a bar laid out at its hint is filled exactly by its entries.
QSize QpTableViewIndexBar::sizeHint() const { return QSize(20, int(m_indexes.size() * 14)); }

qreal QpTableViewIndexBar::entryHeight() const {
    if (m_indexes.isEmpty()) return 0;
    // Example: a bar 260 high with 26 entries gives 10 each; with 5 entries 52 is capped to 16,
    // leaving 90 above and 90 below the stack.
    return qMin<qreal>(kMaxEntryHeight, qreal(height()) / m_indexes.size());
}

QRect QpTableViewIndexBar::rectForIndex(int index) const {
    if (index < 0 || index >= m_indexes.size()) return {};
    const qreal h = entryHeight();
    const qreal top = (height() - h * m_indexes.size()) / 2;
    return QRectF(0, top + h * index, width(), h).toRect();
}

int QpTableViewIndexBar::indexAt(const QPoint& point) const {
    const qreal h = entryHeight();
    if (h <= 0) return -1;
    const qreal top = (height() - h * m_indexes.size()) / 2;
    const int i = int((point.y() - top) / h);
    // The y < top test is needed because int() truncates toward zero: a point less than one entry
    // above the stack would otherwise give 0.
    if (point.y() < top || i < 0 || i >= m_indexes.size()) return -1;
    return i;
}

void QpTableViewIndexBar::select(int index) {
    // Skipping -1 keeps a slide off the entries silent; comparing with m_current makes a slide
    // within one entry report only once.
    if (index < 0 || index == m_current) return;
    m_current = index;
    Q_EMIT indexSelected(index);
    if (auto* d = delegate()) d->tableViewIndexBar(this, index);
}

void QpTableViewIndexBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_touching = true;
    // Cleared so the entry under the press is reported even when it is the one the previous touch
    // ended on.
    m_current = -1;
    update();
    Q_EMIT touchesBegan();
    if (auto* d = delegate()) d->tableViewIndexTouchesBegan(this);
    select(indexAt(event->position().toPoint()));
}

void QpTableViewIndexBar::mouseMoveEvent(QMouseEvent* event) {
    if (m_touching) select(indexAt(event->position().toPoint()));
}

void QpTableViewIndexBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_touching) return;
    m_touching = false;
    m_current = -1;
    update();
    Q_EMIT touchesEnded();
    if (auto* d = delegate()) d->tableViewIndexTouchesEnd(this);
}

void QpTableViewIndexBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (m_touching) {
        p.setPen(Qt::NoPen);
        p.setBrush(QpSystemStyle::kIndexBarPress);
        // The pressed background is a pill inset 2 on each side, with a corner radius of half the
        // inset width.
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 0, -2, 0), width() / 2.0 - 2, width() / 2.0 - 2);
    }
    QFont f = font();
    f.setPixelSize(int(QpSystemStyle::kFontIndexBar));
    f.setBold(true);
    p.setFont(f);
    p.setPen(m_color);
    for (int i = 0; i < m_indexes.size(); ++i) p.drawText(rectForIndex(i), Qt::AlignCenter, m_indexes.at(i));
}
