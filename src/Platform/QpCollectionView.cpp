/*
 * A scrolling grid of sectioned items. prepare() snapshots the data source's counts, the layout
 * object turns them into frames, and layoutVisible() keeps widgets only for elements inside the
 * visible rectangle. Widgets leaving the screen go to per-key reuse queues, which the dequeue
 * calls empty before asking the factories for new ones. m_inLayout keeps reloadData() and
 * layoutVisible() from running inside each other, and the first load waits for a data source and a
 * non-empty size.
 */
#include "QpCollectionView.h"
#include "QpSystemStyle.h"
#include "QpCollectionViewCell.h"
#include "QpFlowLayout.h"
#include <QSet>

using namespace Qt::StringLiterals;

namespace {
// Dynamic property naming a widget's reuse queue. Only widgets built by the dequeue functions get
// it, and enqueue() deletes any widget without it.
constexpr const char* kQueueProperty = "qpReuseQueue";
}

QpCollectionView::QpCollectionView(QpCollectionViewLayout* layout, QWidget* parent) : QpScrollView(parent) {
    setBackgroundColor(QpSystemStyle::kBackground);
    setCollectionViewLayout(layout ? layout : new QpFlowLayout);
}

QpCollectionView::~QpCollectionView() = default;

void QpCollectionView::setCollectionViewLayout(QpCollectionViewLayout* layout) {
    // Installing the current layout again is ignored, since reset() with its own pointer would
    // delete it; an older layout is deleted by reset().
    if (!layout || layout == m_layout.get()) return;
    m_layout.reset(layout);
    m_layout->m_collectionView = this;
    if (m_loaded) invalidateLayout();
}

void QpCollectionView::setDataSource(QpCollectionViewDataSource* dataSource) {
    m_dataSource.set(dataSource);
    // Clearing m_loaded makes layoutContent() run a full reloadData() as soon as the view has a
    // size.
    m_loaded = false;
    layoutContent();
}

void QpCollectionView::setDelegate(QpCollectionViewDelegate* delegate) {
    m_cvDelegate.set(delegate);
    QpScrollView::setDelegate(delegate);
}

QString QpCollectionView::kindKey(Kind kind, const QString& identifier) const {
    // Cells use the prefix "cell:", so one identifier can name a cell, a header and a footer
    // without their queues or factories colliding; "title" becomes "header:title".
    return (kind == Kind::Header ? u"header:"_s : u"footer:"_s) + identifier;
}

void QpCollectionView::registerCell(const QString& identifier, CellFactory factory) {
    m_cellFactories.insert(identifier, std::move(factory));
}

void QpCollectionView::registerSupplementaryView(Kind kind, const QString& identifier, ViewFactory factory) {
    m_viewFactories.insert(kindKey(kind, identifier), std::move(factory));
}

QpCollectionViewCell* QpCollectionView::dequeueReusableCell(const QString& identifier, const QpIndexPath&) {
    const QString key = u"cell:"_s + identifier;
    auto& queue = m_queue[key];
    while (!queue.isEmpty()) {
        // Last in, first out; entries whose widget was deleted elsewhere (a null QPointer) are
        // skipped.
        auto* cell = qobject_cast<QpCollectionViewCell*>(queue.takeLast());
        if (!cell) continue;
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = m_cellFactories.value(identifier);
    QpCollectionViewCell* cell = factory ? factory() : nullptr;
    if (!cell) return nullptr;
    ++m_createdCells;
    cell->setReuseIdentifier(identifier);
    // The key lets enqueue() put the cell back into this queue later.
    cell->setProperty(kQueueProperty, key);
    cell->setParent(contentView());
    // Stays hidden until layoutVisible() shows it after willDisplayCell.
    cell->hide();
    return cell;
}

QWidget* QpCollectionView::dequeueReusableSupplementaryView(Kind kind, const QString& identifier, const QpIndexPath&) {
    const QString key = kindKey(kind, identifier);
    auto& queue = m_queue[key];
    // Unlike cells, reused supplementary views get no reset call.
    while (!queue.isEmpty())
        if (QWidget* view = queue.takeLast()) return view;
    const auto factory = m_viewFactories.value(key);
    QWidget* view = factory ? factory() : nullptr;
    if (!view) return nullptr;
    view->setProperty(kQueueProperty, key);
    view->setParent(contentView());
    view->hide();
    return view;
}

void QpCollectionView::enqueue(QWidget* view) {
    if (!view) return;
    view->hide();
    const QString key = view->property(kQueueProperty).toString();
    // A widget that did not come from a dequeue function, for instance one the data source built
    // itself, is deleted instead of queued.
    if (key.isEmpty()) {
        view->deleteLater();
        return;
    }
    if (auto* cell = qobject_cast<QpCollectionViewCell*>(view)) {
        cell->setHighlighted(false);
        // So a queued cell no longer points at its old item.
        cell->setIndexPath(QpIndexPath(-1, -1));
    }
    auto& queue = m_queue[key];
    if (!queue.contains(view)) queue.append(view);
}

void QpCollectionView::prepare() {
    m_counts.clear();
    QpCollectionViewDataSource* ds = dataSource();
    // Negative counts from the data source count as zero; no data source means no sections.
    const int sections = ds ? qMax(0, ds->numberOfSectionsInCollectionView(this)) : 0;
    for (int s = 0; s < sections; ++s) m_counts.append(qMax(0, ds->numberOfItemsInSection(this, s)));
    // Remembered so layoutContent() can tell a resize, which needs a new prepare, from a scroll,
    // which does not.
    m_preparedSize = size();
    // The counts are stored first, so numberOfSections() and numberOfItemsInSection() already
    // answer for the new data while the layout prepares.
    m_layout->prepareLayout();
    setContentSize(m_layout->collectionViewContentSize());
}

void QpCollectionView::reloadData() {
    if (m_inLayout) return;
    m_loaded = true;
    // Copied because the member is cleared before enqueueing. Every visible cell and view goes
    // back to its queue, and layoutVisible() fills the screen again.
    const auto cells = m_visibleCells;
    m_visibleCells.clear();
    for (const auto& c : cells) enqueue(c);
    const auto views = m_visibleViews;
    m_visibleViews.clear();
    for (const auto& v : views) enqueue(v);
    m_selected.reset();
    // While set, reloadData() and layoutVisible() calls caused by the offset change below return
    // at once; layoutVisible() then runs once afterwards.
    m_inLayout = true;
    prepare();
    const QPointF max = maximumContentOffset();
    const QPointF o = contentOffset();
    // If the content shrank, the offset is pulled back to the new maximum unless the user is
    // dragging. An offset y of 900 with a maximum of 400 becomes 400; an x within range is kept.
    if (!isDragging() && (o.x() > max.x() || o.y() > max.y()))
        setContentOffset(QPointF(qMin(o.x(), max.x()), qMin(o.y(), max.y())));
    m_inLayout = false;
    layoutVisible();
    Q_EMIT dataReloaded();
}

void QpCollectionView::invalidateLayout() {
    if (!m_loaded) return;
    m_inLayout = true;
    prepare();
    m_inLayout = false;
    layoutVisible();
}

void QpCollectionView::layoutContent() {
    if (!m_loaded) {
        // The first load waits for both a data source and a non-empty size.
        if (dataSource() && !size().isEmpty()) reloadData();
        return;
    }
    // A size change reprepares the layout; otherwise only the visible set changes, as after a
    // scroll.
    if (size() != m_preparedSize) invalidateLayout();
    else layoutVisible();
}

void QpCollectionView::layoutVisible() {
    if (m_inLayout) return;
    m_inLayout = true;
    using AKind = QpCollectionViewLayoutAttributes::Kind;
    const QList<QpCollectionViewLayoutAttributes> elements = m_layout->layoutAttributesForElementsInRect(visibleContentRect());
    QSet<QpIndexPath> cellKeys;
    // Keys are (0 for header, 1 for footer, section), matching m_visibleViews.
    QSet<QPair<int, int>> viewKeys;
    for (const auto& a : elements) {
        if (a.kind == AKind::Cell) cellKeys.insert(a.indexPath);
        else viewKeys.insert(QPair<int, int>(a.kind == AKind::Header ? 0 : 1, a.indexPath.section));
    }
    // Views that left the screen go back to their queues first, so the new items reuse them.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (!cellKeys.contains(it.key())) {
            enqueue(it.value());
            it = m_visibleCells.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_visibleViews.begin(); it != m_visibleViews.end();) {
        if (!viewKeys.contains(it.key())) {
            enqueue(it.value());
            it = m_visibleViews.erase(it);
        } else {
            ++it;
        }
    }
    QList<QPair<QpIndexPath, QpCollectionViewCell*>> appeared;
    for (const auto& a : elements) {
        // QRectF's right() is x plus width, while QRect's is inclusive, hence the minus one. x
        // 10.4 and width 20.3 give left 10 and right qRound(30.7) - 1 = 30, a width of 21.
        const QRect frame = QRect(QPoint(qRound(a.frame.x()), qRound(a.frame.y())),
                                  QPoint(qRound(a.frame.right()) - 1, qRound(a.frame.bottom()) - 1));
        if (a.kind == AKind::Cell) {
            if (!isValid(a.indexPath)) continue;
            QPointer<QpCollectionViewCell> cell = m_visibleCells.value(a.indexPath);
            // Fresh when no cell is on screen for this item, and also when the recorded one was
            // deleted.
            const bool fresh = !cell;
            if (fresh) {
                // The data source usually dequeues a cell here; when it returns none, the element
                // stays empty.
                if (auto* ds = dataSource()) cell = ds->cellForItemAtIndexPath(this, a.indexPath);
                if (!cell) continue;
            }
            if (cell->parentWidget() != contentView()) cell->setParent(contentView());
            cell->setIndexPath(a.indexPath);
            cell->setGeometry(frame);
            m_visibleCells.insert(a.indexPath, cell);
            // Only cells that just appeared get their selection state and a willDisplayCell call;
            // cells already visible keep theirs.
            if (fresh) {
                cell->setSelected(m_selected && *m_selected == a.indexPath);
                appeared.append({a.indexPath, cell.data()});
            }
        } else {
            const int kind = a.kind == AKind::Header ? 0 : 1;
            const QPair<int, int> key(kind, a.indexPath.section);
            QPointer<QWidget> view = m_visibleViews.value(key);
            if (!view) {
                if (auto* ds = dataSource())
                    view = ds->viewForSupplementaryElement(this, kind == 0 ? Kind::Header : Kind::Footer, a.indexPath);
                if (!view) continue;
                if (view->parentWidget() != contentView()) view->setParent(contentView());
            }
            view->setGeometry(frame);
            // Headers and footers are shown at once, without a delegate call.
            view->show();
            m_visibleViews.insert(key, view);
        }
    }
    // Cleared before the delegate calls, so layout requests made from them are no longer ignored.
    m_inLayout = false;
    for (const auto& [ip, cell] : appeared) {
        // The delegate may delete the cell; the guard keeps show() off a dead widget.
        QPointer<QpCollectionViewCell> guard(cell);
        if (auto* d = delegate()) d->willDisplayCell(this, cell, ip);
        if (guard) guard->show();
    }
}

bool QpCollectionView::isValid(const QpIndexPath& ip) const {
    // Checks against the counts of the last prepare(), not the data source's current answers.
    return ip.section >= 0 && ip.section < m_counts.size() && ip.row >= 0 && ip.row < m_counts.at(ip.section);
}

QRectF QpCollectionView::frameForItemAtIndexPath(const QpIndexPath& ip) const {
    return isValid(ip) ? m_layout->frameForItemAtIndexPath(ip) : QRectF();
}

std::optional<QpIndexPath> QpCollectionView::indexPathForItemAtPoint(const QPointF& p) const {
    // Asks the layout for the elements in a 1×1 rectangle at the point, then keeps the first cell
    // whose frame really holds the point.
    for (const auto& a : m_layout->layoutAttributesForElementsInRect(QRectF(p, QSizeF(1, 1))))
        if (a.kind == QpCollectionViewLayoutAttributes::Kind::Cell && a.frame.contains(p) && isValid(a.indexPath))
            return a.indexPath;
    return std::nullopt;
}

QList<QpCollectionViewCell*> QpCollectionView::visibleCells() const {
    QList<QpCollectionViewCell*> out;
    for (const auto& c : m_visibleCells)
        if (c) out.append(c.data());
    return out;
}

QWidget* QpCollectionView::supplementaryViewForSection(Kind kind, int section) const {
    return m_visibleViews.value(QPair<int, int>(kind == Kind::Header ? 0 : 1, section));
}

void QpCollectionView::scrollToItemAtIndexPath(const QpIndexPath& ip, ScrollPosition position, bool animated) {
    if (!isValid(ip)) return;
    const QRectF r = frameForItemAtIndexPath(ip);
    const QpEdgeInsets in = contentInset();
    QPointF o = contentOffset();
    switch (position) {
    // Top, Bottom, Left and Right keep the content inset clear; the centred positions ignore it.
    // Top, with an item at y 500 and a top inset of 20, gives offset 480.
    case ScrollPosition::Top: o.setY(r.top() - in.top); break;
    case ScrollPosition::CenteredVertically: o.setY(r.center().y() - height() / 2.0); break;
    case ScrollPosition::Bottom: o.setY(r.bottom() - height() + in.bottom); break;
    case ScrollPosition::Left: o.setX(r.left() - in.left); break;
    case ScrollPosition::CenteredHorizontally: o.setX(r.center().x() - width() / 2.0); break;
    case ScrollPosition::Right: o.setX(r.right() - width() + in.right); break;
    // None scrolls as little as needed to bring the item's edges into view, ignoring the insets.
    case ScrollPosition::None: {
        const QRectF visible = visibleContentRect();
        if (r.left() < visible.left()) o.setX(r.left());
        else if (r.right() > visible.right()) o.setX(r.right() - width());
        if (r.top() < visible.top()) o.setY(r.top());
        else if (r.bottom() > visible.bottom()) o.setY(r.bottom() - height());
        break;
    }
    }
    // Clamped to the scrollable range, so items near the ends do not scroll past them.
    setContentOffset(clampedOffset(o), animated);
}

void QpCollectionView::selectItemAtIndexPath(const QpIndexPath& ip, bool animated, ScrollPosition position) {
    if (!isValid(ip)) return;
    // Only on-screen cells are updated here; a cell that appears later takes its state from
    // m_selected in layoutVisible().
    if (m_selected && *m_selected != ip)
        if (auto* old = cellForItemAtIndexPath(*m_selected)) old->setSelected(false);
    m_selected = ip;
    if (auto* cell = cellForItemAtIndexPath(ip)) cell->setSelected(true);
    // With the default None, nothing scrolls here, although scrollToItemAtIndexPath() treats None
    // as "scroll into view".
    if (position != ScrollPosition::None) scrollToItemAtIndexPath(ip, position, animated);
}

// The animated flag is not used; an item that is not the selected one only has its visible cell
// updated.
void QpCollectionView::deselectItemAtIndexPath(const QpIndexPath& ip, bool) {
    if (auto* cell = cellForItemAtIndexPath(ip)) cell->setSelected(false);
    if (m_selected && *m_selected == ip) m_selected.reset();
}

void QpCollectionView::tapItemAtIndexPath(const QpIndexPath& ip) {
    if (!isValid(ip) || !m_allowsSelection) return;
    // The delegate may destroy the view; the signal is emitted only if it still exists.
    QPointer<QpCollectionView> self(this);
    selectItemAtIndexPath(ip, false);
    if (auto* d = delegate()) d->didSelectItemAtIndexPath(this, ip);
    if (self) Q_EMIT itemSelected(ip);
}

void QpCollectionView::tapped(const QPointF& point) {
    if (const auto ip = indexPathForItemAtPoint(mapToContent(point))) tapItemAtIndexPath(*ip);
}
