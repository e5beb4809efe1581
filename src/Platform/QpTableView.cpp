/*
 * Lays out a table on a scroll view. computeGeometry asks the data source and delegate for
 * sections, rows and heights and stores the y and height of every header, row and footer in
 * m_sections, which sets the content height. layoutVisible finds which of those meet the visible
 * band and sends views that left it to reuse queues kept per identifier. It asks the data source
 * for cells only for rows that just came into view, then places and shows them. The reloads
 * rebuild the geometry while m_inLayout is set, which makes nested layout calls return or, for
 * reloads, run on a later turn. Selection is one optional index path kept apart from the cells and
 * applied when a cell appears. An index bar at the right edge, shown only when the data source
 * gives titles, narrows the cells and jumps to sections.
 */
#include "QpTableView.h"
#include <QHideEvent>
#include <QShowEvent>
#include "QpSystemStyle.h"
#include "QpClock.h"
#include "QpLabel.h"
#include "QpTableViewCell.h"
#include "QpTableViewIndexBar.h"
#include <QMouseEvent>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Stores a header or footer view's reuse identifier on the view itself so enqueueView can find its
// queue.
constexpr const char* kReuseProperty = "qpReuseIdentifier";
// The identifier of the built-in section title view that the constructor registers.
const QString kTitleHeader = u"qp.titleHeaderFooter"_s;
constexpr int kIndexBarWidth = 20;

// The plain header or footer that shows a section title.
QWidget* makeTitleView() {
    auto* view = new QWidget;
    view->setAutoFillBackground(true);
    QPalette p = view->palette();
    p.setColor(QPalette::Window, QpSystemStyle::kBarBackground);
    view->setPalette(p);
    auto* label = new QpLabel(view);
    label->setObjectName(u"qpSectionTitle"_s);
    label->setFontSize(14);
    label->setTextColor(QpSystemStyle::kSecondaryText);
    return view;
}
}

QpTableView::QpTableView(Style style, QWidget* parent) : QpScrollView(parent), m_style(style) {
    // A table shorter than the view can still be dragged and bounce vertically.
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == Style::Grouped ? QpSystemStyle::kGroupedBackground : QpSystemStyle::kBackground);
    registerHeaderFooterView(kTitleHeader, makeTitleView);
    m_indexBar = new QpTableViewIndexBar(this);
    m_indexBar->hide();
    connect(m_indexBar, &QpTableViewIndexBar::indexSelected, this, &QpTableView::indexSelected);
}

QpTableView::~QpTableView() = default;

// Clearing m_loaded makes layoutContent run a full reloadData, but only once the view has a width.
void QpTableView::setDataSource(QpTableViewDataSource* dataSource) {
    m_dataSource.set(dataSource);
    m_loaded = false;
    layoutContent();
}

void QpTableView::setDelegate(QpTableViewDelegate* delegate) {
    m_tableDelegate.set(delegate);
    QpScrollView::setDelegate(delegate);
}

// Only cells on screen are updated here; cells that appear later get the style in layoutVisible.
void QpTableView::setSeparatorStyle(SeparatorStyle style) {
    m_separatorStyle = style;
    for (const auto& c : m_visibleCells)
        if (c) c->setShowsSeparator(style == SeparatorStyle::SingleLine);
}

// The old header view is deleted later. A loaded table reloads because the header's height shifts
// every section's y.
void QpTableView::setTableHeaderView(QWidget* view) {
    if (m_tableHeader == view) return;
    if (m_tableHeader) m_tableHeader->deleteLater();
    m_tableHeader = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    if (m_loaded) reloadData();
}

void QpTableView::setTableFooterView(QWidget* view) {
    if (m_tableFooter == view) return;
    if (m_tableFooter) m_tableFooter->deleteLater();
    m_tableFooter = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    if (m_loaded) reloadData();
}

void QpTableView::registerCell(const QString& identifier, CellFactory factory) {
    m_cellFactories.insert(identifier, std::move(factory));
}

void QpTableView::registerHeaderFooterView(const QString& identifier, ViewFactory factory) {
    m_viewFactories.insert(identifier, std::move(factory));
}

// Reuse is last in, first out. Entries whose cells were deleted in the queue are skipped. An
// identifier with no queued cell and no factory, or a factory that returns null, gives nullptr.
QpTableViewCell* QpTableView::dequeueReusableCell(const QString& identifier) {
    auto& queue = m_cellQueue[identifier];
    while (!queue.isEmpty()) {
        QpTableViewCell* cell = queue.takeLast();
        if (!cell) continue;
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = m_cellFactories.value(identifier);
    if (!factory) return nullptr;
    QpTableViewCell* cell = factory();
    if (!cell) return nullptr;
    // Counts only cells made by a factory, not cells taken from a queue.
    ++m_createdCells;
    cell->setReuseIdentifier(identifier);
    cell->setParent(contentView());
    // New cells stay hidden until layoutVisible shows them after willDisplayCell.
    cell->hide();
    return cell;
}

// The index path plays no part in choosing the cell.
QpTableViewCell* QpTableView::dequeueReusableCell(const QString& identifier, const QpIndexPath&) {
    return dequeueReusableCell(identifier);
}

// Unlike cells, queued header and footer views are handed back without any reset.
QWidget* QpTableView::dequeueReusableHeaderFooterView(const QString& identifier) {
    auto& queue = m_viewQueue[identifier];
    while (!queue.isEmpty())
        if (QWidget* view = queue.takeLast()) return view;
    const auto factory = m_viewFactories.value(identifier);
    if (!factory) return nullptr;
    QWidget* view = factory();
    if (!view) return nullptr;
    view->setProperty(kReuseProperty, identifier);
    view->setParent(contentView());
    view->hide();
    return view;
}

// Counts only queued cells that still exist.
int QpTableView::queuedCellCount(const QString& identifier) const {
    const auto queue = m_cellQueue.value(identifier);
    return int(std::count_if(queue.cbegin(), queue.cend(), [](const QPointer<QpTableViewCell>& c) { return !c.isNull(); }));
}

// Answers from the geometry of the last reload, not from the data source.
int QpTableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= m_sections.size()) return 0;
    return int(m_sections.at(section).rowH.size());
}

bool QpTableView::isValid(const QpIndexPath& ip) const { return ip.row >= 0 && ip.row < numberOfRowsInSection(ip.section); }

// A non-negative delegate height wins, then a non-negative m_headerHeight. Otherwise a titled
// header is 28 grouped or 22 plain, and an untitled one is 10 grouped or 0 plain.
qreal QpTableView::headerHeightFor(int section, const QString& title) {
    if (auto* d = delegate()) {
        const qreal h = d->heightForHeaderInSection(this, section);
        if (h >= 0) return h;
    }
    if (m_headerHeight >= 0) return m_headerHeight;
    if (!title.isEmpty()) return m_style == Style::Grouped ? 28 : 22;
    return m_style == Style::Grouped ? 10 : 0;
}

qreal QpTableView::footerHeightFor(int section, const QString& title) {
    if (auto* d = delegate()) {
        const qreal h = d->heightForFooterInSection(this, section);
        if (h >= 0) return h;
    }
    if (m_footerHeight >= 0) return m_footerHeight;
    if (!title.isEmpty()) return m_style == Style::Grouped ? 28 : 22;
    return m_style == Style::Grouped ? 10 : 0;
}

// A view that has no height yet is measured by its size hint, never below 0.
static qreal viewHeight(QWidget* view) {
    if (!view) return 0;
    return view->height() > 0 ? view->height() : qMax(0, view->sizeHint().height());
}

// Walks one y downwards through the table header, then each section's header, rows and footer. For
// example, a 44-high table header and a plain section with a title and three 44-high rows give
// headerY 44, rows at 66, 110 and 154, and footerY and endY 198. Negative section and row counts
// count as 0, negative header and footer heights as 0, and a negative delegate row height falls
// back to m_rowHeight.
void QpTableView::computeGeometry() {
    m_sections.clear();
    QpTableViewDataSource* ds = dataSource();
    qreal y = viewHeight(m_tableHeader);
    m_sectionsTop = y;
    const int sectionCount = ds ? qMax(0, ds->numberOfSectionsInTableView(this)) : 0;
    m_sections.reserve(sectionCount);
    for (int s = 0; s < sectionCount; ++s) {
        Section sec;
        sec.headerTitle = ds->titleForHeaderInSection(this, s);
        sec.footerTitle = ds->titleForFooterInSection(this, s);
        sec.headerY = y;
        sec.headerH = qMax<qreal>(0, headerHeightFor(s, sec.headerTitle));
        y += sec.headerH;
        const int rows = qMax(0, ds->numberOfRowsInSection(this, s));
        sec.rowY.resize(rows);
        sec.rowH.resize(rows);
        for (int r = 0; r < rows; ++r) {
            qreal h = -1;
            if (auto* d = delegate()) h = d->heightForRowAtIndexPath(this, QpIndexPath(s, r));
            if (h < 0) h = m_rowHeight;
            sec.rowY[r] = y;
            sec.rowH[r] = h;
            y += h;
        }
        sec.footerY = y;
        sec.footerH = qMax<qreal>(0, footerHeightFor(s, sec.footerTitle));
        y += sec.footerH;
        sec.endY = y;
        m_sections.append(sec);
    }
    y += viewHeight(m_tableFooter);
    // The content width is the view's width, which layoutContent compares to notice a resize.
    setContentSize(QSizeF(width(), y));
}

// Cells lose the index bar's 20 points while the bar is shown.
int QpTableView::cellWidth() const { return width() - (m_indexBar->isHidden() ? 0 : kIndexBarWidth); }

// Clears highlight and index path so a queued cell matches no row. A cell without an identifier is
// deleted instead of queued, and the contains check keeps a cell from being queued twice.
void QpTableView::enqueueCell(QpTableViewCell* cell) {
    if (!cell) return;
    cell->hide();
    cell->setHighlighted(false);
    cell->setIndexPath(QpIndexPath(-1, -1));
    if (cell->reuseIdentifier().isEmpty()) {
        cell->deleteLater();
        return;
    }
    auto& queue = m_cellQueue[cell->reuseIdentifier()];
    if (!queue.contains(cell)) queue.append(cell);
}

// Cells given as headers or footers go to the cell queues; other views use the identifier stored
// by dequeueReusableHeaderFooterView.
void QpTableView::enqueueView(QWidget* view) {
    if (!view) return;
    if (auto* cell = qobject_cast<QpTableViewCell*>(view)) {
        enqueueCell(cell);
        return;
    }
    view->hide();
    const QString id = view->property(kReuseProperty).toString();
    if (id.isEmpty()) {
        view->deleteLater();
        return;
    }
    auto& queue = m_viewQueue[id];
    if (!queue.contains(view)) queue.append(view);
}

// Each map is copied and cleared before its views are queued, so the maps are empty while the
// views are handled.
void QpTableView::dropAllVisible() {
    const auto cells = m_visibleCells;
    m_visibleCells.clear();
    for (const auto& c : cells) enqueueCell(c);
    const auto headers = m_visibleHeaders;
    m_visibleHeaders.clear();
    for (const auto& v : headers) enqueueView(v);
    const auto footers = m_visibleFooters;
    m_visibleFooters.clear();
    for (const auto& v : footers) enqueueView(v);
}

// Clears the selection and drops every visible view. The index bar is updated before
// computeGeometry because its visibility sets the cell width. The offset is pulled back when the
// content shrank, except during a drag. m_inLayout is cleared before layoutVisible, which would
// otherwise return at once.
void QpTableView::reloadData() {
    if (m_inLayout) return;
    m_inLayout = true;
    m_loaded = true;
    dropAllVisible();
    if (m_selected) {
        m_selected.reset();
    }
    updateIndexBar();
    computeGeometry();
    const QPointF max = maximumContentOffset();
    if (!isDragging() && contentOffset().y() > max.y()) setContentOffset(QPointF(contentOffset().x(), max.y()));
    placeTableViews();
    m_inLayout = false;
    layoutVisible();
    Q_EMIT dataReloaded();
}

// Before the first load this falls back to a full reload.
void QpTableView::reloadRows(const QList<QpIndexPath>& indexPaths) {
    if (!m_loaded) {
        reloadData();
        return;
    }
    if (m_inLayout) {
        // Asked from inside a layout pass (a cell's image came from the cache at once): the pass
        // is still reading the row geometry, so the reload runs on the next turn.
        QpDispatch::async(this, [this, indexPaths]() { reloadRows(indexPaths); });
        return;
    }
    m_inLayout = true;
    // Only cells of the listed rows are queued, so layoutVisible asks the data source for those
    // rows again; headers and footers stay.
    for (const QpIndexPath& ip : indexPaths) {
        if (auto cell = m_visibleCells.take(ip)) enqueueCell(cell);
    }
    computeGeometry();
    placeTableViews();
    m_inLayout = false;
    // Rows that moved keep their cells: put every visible cell back at its row's place.
    layoutVisible();
}

// Row counts come from the old geometry, before reloadRows measures again. The sections' headers
// and footers are released so they get built anew.
void QpTableView::reloadSections(const QList<int>& sections) {
    if (m_inLayout) {
        QpDispatch::async(this, [this, sections]() { reloadSections(sections); });
        return;
    }
    QList<QpIndexPath> rows;
    for (int s : sections) {
        for (int r = 0; r < numberOfRowsInSection(s); ++r) rows.append(QpIndexPath(s, r));
        if (auto v = m_visibleHeaders.take(s)) enqueueView(v);
        if (auto v = m_visibleFooters.take(s)) enqueueView(v);
    }
    reloadRows(rows);
}

// The footer goes at the bottom of the content size, so this must follow computeGeometry.
void QpTableView::placeTableViews() {
    if (m_tableHeader) m_tableHeader->setGeometry(0, 0, width(), qRound(viewHeight(m_tableHeader)));
    if (m_tableFooter) {
        const qreal h = viewHeight(m_tableFooter);
        m_tableFooter->setGeometry(0, qRound(contentSize().height() - h), width(), qRound(h));
    }
}

// A delegate view comes first. Without one, a section title gets the shared title view with its
// label inset 15 points on each side; no title gives no view.
QWidget* QpTableView::makeHeaderFooter(int section, bool header) {
    QWidget* view = nullptr;
    if (auto* d = delegate())
        view = header ? d->viewForHeaderInSection(this, section) : d->viewForFooterInSection(this, section);
    if (!view) {
        const Section& sec = m_sections.at(section);
        const QString title = header ? sec.headerTitle : sec.footerTitle;
        if (title.isEmpty()) return nullptr;
        view = dequeueReusableHeaderFooterView(kTitleHeader);
        if (auto* label = view->findChild<QpLabel*>(u"qpSectionTitle"_s)) {
            label->setText(title);
            label->setGeometry(15, 0, qMax(0, cellWidth() - 30), qRound(header ? sec.headerH : sec.footerH));
        }
    }
    if (view->parentWidget() != contentView()) view->setParent(contentView());
    return view;
}

// Returns at once during a reload or another layout pass, so the geometry it reads is never half
// built.
void QpTableView::layoutVisible() {
    if (m_inLayout) return;
    m_inLayout = true;
    const qreal top = contentOffset().y();
    const qreal bottom = top + height();
    const int w = cellWidth();

    // What is on screen now.
    QList<QpIndexPath> rows;
    QList<int> headerSections, footerSections;
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section& sec = m_sections.at(s);
        // A section is skipped when it lies wholly outside the band from top to bottom.
        if (sec.endY <= top || sec.headerY >= bottom) continue;
        if (sec.headerH > 0) headerSections.append(s);
        if (!sec.rowY.isEmpty()) {
            // upper_bound finds the first row starting below top, and one less is the row
            // containing top. With rows at 66, 110 and 154 and top 120, r is 1.
            int r = int(std::upper_bound(sec.rowY.begin(), sec.rowY.end(), top) - sec.rowY.begin()) - 1;
            for (r = qMax(0, r); r < sec.rowY.size() && sec.rowY.at(r) < bottom; ++r)
                if (sec.rowY.at(r) + sec.rowH.at(r) > top) rows.append(QpIndexPath(s, r));
        }
        if (sec.footerH > 0 && sec.footerY < bottom) footerSections.append(s);
    }
    // Views that left the screen go back to their queues first, so the new rows reuse them.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (!rows.contains(it.key())) {
            enqueueCell(it.value());
            it = m_visibleCells.erase(it);
        } else {
            ++it;
        }
    }
    for (auto* views : {&m_visibleHeaders, &m_visibleFooters}) {
        const QList<int>& keep = views == &m_visibleHeaders ? headerSections : footerSections;
        for (auto it = views->begin(); it != views->end();) {
            if (!keep.contains(it.key())) {
                enqueueView(it.value());
                it = views->erase(it);
            } else {
                ++it;
            }
        }
    }

    QList<QPair<QpIndexPath, QpTableViewCell*>> appeared;
    for (const QpIndexPath& ip : rows) {
        const Section& sec = m_sections.at(ip.section);
        QPointer<QpTableViewCell> cell = m_visibleCells.value(ip);
        // Rows already on screen keep their cell; only new rows ask the data source, and a row it
        // gives no cell for is left empty.
        const bool fresh = !cell;
        if (fresh) {
            if (auto* ds = dataSource()) cell = ds->cellForRowAtIndexPath(this, ip);
            if (!cell) continue;
        }
        if (cell->parentWidget() != contentView()) cell->setParent(contentView());
        cell->setIndexPath(ip);
        const int y0 = qRound(sec.rowY.at(ip.row));
        // The height is taken between rounded edges, so neighbouring cells meet without gaps or
        // overlap. For y 66.4 and height 43.3, y0 is 66 and the height is round(109.7) − 66 = 44.
        cell->setGeometry(0, y0, w, qRound(sec.rowY.at(ip.row) + sec.rowH.at(ip.row)) - y0);
        m_visibleCells.insert(ip, cell);
        // Separator style and selection are set only on cells that just appeared.
        if (fresh) {
            cell->setSeparatorInset(m_separatorInset);
            cell->setSeparatorColor(m_separatorColor);
            cell->setShowsSeparator(m_separatorStyle == SeparatorStyle::SingleLine);
            cell->setSelected(m_selected && *m_selected == ip);
            appeared.append({ip, cell.data()});
        }
    }
    // Footers are placed before headers, and headers are raised, so a header stays above the rows
    // and footers it overlaps.
    for (int s : footerSections) {
        const Section& sec = m_sections.at(s);
        QPointer<QWidget> view = m_visibleFooters.value(s);
        if (!view) view = makeHeaderFooter(s, false);
        if (!view) continue;
        view->setGeometry(0, qRound(sec.footerY), w, qRound(sec.footerH));
        view->show();
        m_visibleFooters.insert(s, view);
    }
    for (int s : headerSections) {
        // In plain tables a section's header stays at the top while its rows scroll under it.
        const Section& sec = m_sections.at(s);
        QPointer<QWidget> view = m_visibleHeaders.value(s);
        if (!view) view = makeHeaderFooter(s, true);
        if (!view) continue;
        qreal y = sec.headerY;
        // The header sticks below the top inset but is pushed up by its section's end. With
        // headerY 44, height 22 and footerY 198: top 100 gives y 100, and top 190 gives min(190,
        // 176), so y 176.
        if (m_style == Style::Plain) y = qMax(sec.headerY, qMin(top + contentInset().top, sec.footerY - sec.headerH));
        view->setGeometry(0, qRound(y), w, qRound(sec.headerH));
        view->show();
        view->raise();
        m_visibleHeaders.insert(s, view);
    }
    // The flag is cleared before the delegate calls, so a reload started by a delegate runs at
    // once. The guard covers a delegate that deletes the cell.
    m_inLayout = false;
    for (const auto& [ip, cell] : appeared) {
        QPointer<QpTableViewCell> guard(cell);
        if (auto* d = delegate()) d->willDisplayCell(this, cell, ip);
        if (guard) guard->show();
    }
}

// Before the first load this only reloads once there is both a data source and a width.
void QpTableView::layoutContent() {
    if (!m_loaded) {
        if (dataSource() && width() > 0) reloadData();
        return;
    }
    // Row heights may depend on the width, so a resize measures again; layoutVisible then puts the
    // cells back in place at the new width.
    if (contentSize().width() != width()) {
        // Heights may follow the width: measure again and put the cells back in place.
        m_inLayout = true;
        computeGeometry();
        placeTableViews();
        m_inLayout = false;
    }
    if (!m_indexBar->isHidden()) {
        const int top = qRound(contentInset().top);
        m_indexBar->setGeometry(width() - kIndexBarWidth, top, kIndexBarWidth, qMax(0, height() - top));
        m_indexBar->raise();
    }
    layoutVisible();
}

// The bar shows only when the data source gives index titles, and it starts below the top inset.
void QpTableView::updateIndexBar() {
    const QStringList titles = dataSource() ? dataSource()->sectionIndexTitlesForTableView(this) : QStringList();
    m_indexBar->setIndexes(titles);
    m_indexBar->setVisible(!titles.isEmpty());
    if (!titles.isEmpty()) {
        const int top = qRound(contentInset().top);
        m_indexBar->setGeometry(width() - kIndexBarWidth, top, kIndexBarWidth, qMax(0, height() - top));
        m_indexBar->raise();
    }
}

void QpTableView::setSectionIndexColor(const QColor& color) { m_indexBar->setTextColor(color); }

// The data source turns the chosen title into a section; its header is scrolled to just under the
// top inset, within the scroll range, without animation.
void QpTableView::indexSelected(int index) {
    auto* ds = dataSource();
    if (!ds || index < 0 || index >= m_indexBar->indexes().size()) return;
    const int section = ds->sectionForSectionIndexTitle(this, m_indexBar->indexes().at(index), index);
    if (section < 0 || section >= m_sections.size()) return;
    const QPointF target = clampedOffset(QPointF(contentOffset().x(), m_sections.at(section).headerY - contentInset().top));
    setContentOffset(target, false);
}

// Row, header, footer and section rects are in content coordinates and span the full view width.
QRectF QpTableView::rectForRowAtIndexPath(const QpIndexPath& ip) const {
    if (!isValid(ip)) return {};
    const Section& sec = m_sections.at(ip.section);
    return QRectF(0, sec.rowY.at(ip.row), width(), sec.rowH.at(ip.row));
}

QRectF QpTableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= m_sections.size()) return {};
    return QRectF(0, m_sections.at(section).headerY, width(), m_sections.at(section).headerH);
}

QRectF QpTableView::rectForFooterInSection(int section) const {
    if (section < 0 || section >= m_sections.size()) return {};
    return QRectF(0, m_sections.at(section).footerY, width(), m_sections.at(section).footerH);
}

QRectF QpTableView::rectForSection(int section) const {
    if (section < 0 || section >= m_sections.size()) return {};
    const Section& sec = m_sections.at(section);
    return QRectF(0, sec.headerY, width(), sec.endY - sec.headerY);
}

// A point inside a section but on its header or footer matches no row.
std::optional<QpIndexPath> QpTableView::indexPathForRowAtPoint(const QPointF& p) const {
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section& sec = m_sections.at(s);
        if (p.y() < sec.headerY || p.y() >= sec.endY) continue;
        for (int r = 0; r < sec.rowY.size(); ++r)
            if (p.y() >= sec.rowY.at(r) && p.y() < sec.rowY.at(r) + sec.rowH.at(r)) return QpIndexPath(s, r);
    }
    return std::nullopt;
}

std::optional<QpIndexPath> QpTableView::indexPathForCell(const QpTableViewCell* cell) const {
    for (auto it = m_visibleCells.cbegin(); it != m_visibleCells.cend(); ++it)
        if (it.value() == cell) return it.key();
    return std::nullopt;
}

QList<QpIndexPath> QpTableView::indexPathsForVisibleRows() const { return m_visibleCells.keys(); }

QList<QpTableViewCell*> QpTableView::visibleCells() const {
    QList<QpTableViewCell*> out;
    for (const auto& c : m_visibleCells)
        if (c) out.append(c.data());
    return out;
}

QpTableViewCell* QpTableView::cellForRowAtIndexPath(const QpIndexPath& ip) const { return m_visibleCells.value(ip); }
QWidget* QpTableView::headerViewForSection(int section) const { return m_visibleHeaders.value(section); }
QWidget* QpTableView::footerViewForSection(int section) const { return m_visibleFooters.value(section); }

// With ScrollPosition::None the view scrolls as little as possible: to the top if the row is above
// the visible band, to the bottom if below, otherwise not at all. For a 400-high view with no
// insets at offset 0, a row at 500–544 gives y = 544 − 400 = 144.
void QpTableView::scrollToRowAtIndexPath(const QpIndexPath& ip, ScrollPosition position, bool animated) {
    if (!isValid(ip)) return;
    const QRectF r = rectForRowAtIndexPath(ip);
    const QpEdgeInsets in = contentInset();
    const qreal visibleH = height() - in.top - in.bottom;
    // In plain tables the section's header stays over the top rows; a row scrolled to the top
    // sits below it.
    const qreal headerOver = m_style == Style::Plain ? m_sections.at(ip.section).headerH : 0;
    const qreal y0 = contentOffset().y();
    qreal y = y0;
    ScrollPosition pos = position;
    if (pos == ScrollPosition::None) {
        if (r.top() - headerOver < y0 + in.top) pos = ScrollPosition::Top;
        else if (r.bottom() > y0 + height() - in.bottom) pos = ScrollPosition::Bottom;
    }
    switch (pos) {
    case ScrollPosition::Top: y = r.top() - headerOver - in.top; break;
    case ScrollPosition::Middle: y = r.center().y() - in.top - visibleH / 2; break;
    case ScrollPosition::Bottom: y = r.bottom() - (height() - in.bottom); break;
    case ScrollPosition::None: break;
    }
    setContentOffset(clampedOffset(QPointF(contentOffset().x(), y)), animated);
}

// Selecting from code calls no delegate and emits no signal.
void QpTableView::selectRowAtIndexPath(const QpIndexPath& ip, bool animated, ScrollPosition position) {
    if (!isValid(ip)) return;
    if (m_selected && *m_selected != ip)
        if (auto* old = cellForRowAtIndexPath(*m_selected)) old->setSelected(false);
    m_selected = ip;
    if (auto* cell = cellForRowAtIndexPath(ip)) cell->setSelected(true);
    if (position != ScrollPosition::None) scrollToRowAtIndexPath(ip, position, animated);
}

// The animation flag plays no part.
void QpTableView::deselectRowAtIndexPath(const QpIndexPath& ip, bool) {
    if (auto* cell = cellForRowAtIndexPath(ip)) cell->setSelected(false);
    if (m_selected && *m_selected == ip) m_selected.reset();
}

// The old row is deselected and its delegate told before the new row is selected. The QPointer
// guard stops here if a delegate call deleted the table. Tapping the selected row selects it again
// and calls didSelect again.
void QpTableView::tapRowAtIndexPath(const QpIndexPath& ip) {
    if (!isValid(ip) || !m_allowsSelection) return;
    QPointer<QpTableView> self(this);
    if (m_selected && *m_selected != ip) {
        const QpIndexPath old = *m_selected;
        deselectRowAtIndexPath(old, false);
        if (auto* d = delegate()) d->didDeselectRowAtIndexPath(this, old);
        if (!self) return;
    }
    selectRowAtIndexPath(ip, false);
    if (auto* d = delegate()) d->didSelectRowAtIndexPath(this, ip);
    if (self) Q_EMIT rowSelected(ip);
}

// The scroll view reports taps in view coordinates; rows are looked up in content coordinates.
void QpTableView::tapped(const QPointF& point) {
    if (const auto ip = indexPathForRowAtPoint(mapToContent(point))) tapRowAtIndexPath(*ip);
}

// The row under the press is remembered; it is highlighted only when selection is allowed.
void QpTableView::mousePressEvent(QMouseEvent* event) {
    QpScrollView::mousePressEvent(event);
    m_pressedRow = indexPathForRowAtPoint(mapToContent(event->position()));
    if (m_pressedRow && m_allowsSelection)
        if (auto* cell = cellForRowAtIndexPath(*m_pressedRow)) cell->setHighlighted(true);
}

// Once the press becomes a drag the highlight goes and the row is forgotten, so the release
// selects nothing.
void QpTableView::mouseMoveEvent(QMouseEvent* event) {
    QpScrollView::mouseMoveEvent(event);
    if (isDragging() && m_pressedRow) {
        if (auto* cell = cellForRowAtIndexPath(*m_pressedRow)) cell->setHighlighted(false);
        m_pressedRow.reset();
    }
}

void QpTableView::pressCancelled() {
    if (m_pressedRow)
        if (auto* cell = cellForRowAtIndexPath(*m_pressedRow)) cell->setHighlighted(false);
    m_pressedRow.reset();
}

// The highlight is cleared before the base release, which may call tapped and select the row.
void QpTableView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressedRow)
        if (auto* cell = cellForRowAtIndexPath(*m_pressedRow)) cell->setHighlighted(false);
    m_pressedRow.reset();
    QpScrollView::mouseReleaseEvent(event);
}

// A row tapped to open a screen is shown as tapped until the table comes back into view: then it is
// deselected, as a phone's list does when its screen returns (no delegate call, nothing else changes).
void QpTableView::showEvent(QShowEvent* event) {
    QpScrollView::showEvent(event);
    // Only shows that Qt did not send spontaneously deselect; the deselection calls no delegate.
    if (m_selected && !event->spontaneous()) deselectRowAtIndexPath(*m_selected, true);
}

// A table hidden under a finger (its screen left on the press) never sees the release: the pressed
// row is let go here.
void QpTableView::hideEvent(QHideEvent* event) {
    QpScrollView::hideEvent(event);
    // Clears the pressed row and its highlight.
    pressCancelled();
}
