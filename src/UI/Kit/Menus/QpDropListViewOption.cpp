/*
 * Provides the dimmed panel that drops down under the filter bar and holds the option list.
 * dropBelow places it inside the root view from the bar's bottom edge to the root's bottom, sizes
 * the list and shows it. dismiss takes it out again, and isShownIn reports whether it is open.
 * layoutParts keeps the tap area over the whole panel and the list on its top edge after every
 * resize and every change of the list height.
 */
#include "QpDropListViewOption.h"
#include "QpButton.h"
#include "QpDropListView.h"
#include "QpDropListViewOptionCell.h"
#include "QpPalette.h"
#include "QpTableView.h"
#include <QPainter>

using namespace Qt::StringLiterals;

QpDropListViewOption::QpDropListViewOption(QWidget* parent) : QWidget(parent) {
    setObjectName(u"qpDropListOption"_s);
    m_tap = new QpButton(this);
    m_tap->setObjectName(u"ibTap"_s);
    m_table = new QpTableView(QpTableView::Style::Grouped, this);
    m_table->setObjectName(u"ibTableView"_s);
    m_table->setSeparatorInset(QpEdgeInsets(0, 0, 0, 0));
    m_table->setBackgroundColor(QpPalette::kWhite);
    m_table->registerCell(u"cell"_s, []() { return new QpDropListViewOptionCell; });
    layoutParts();
}

QpDropListView* QpDropListViewOption::dropListView() const { return m_dropListView; }

void QpDropListViewOption::setDropListView(QpDropListView* view) { m_dropListView = view; }

void QpDropListViewOption::setSelectAreaHeight(qreal height) {
    m_areaHeight = height;
    layoutParts();
}

// Does nothing when either widget is null.
void QpDropListViewOption::dropBelow(QWidget* bar, QWidget* root, qreal listHeight) {
    if (!bar || !root) return;
    // Top of the panel: the bar's bottom edge in the root view's coordinates.
    int y = 0;
    if (root->isAncestorOf(bar)) {
        y = bar->mapTo(root, QPoint(0, bar->height())).y();
    } else {
        // When the bar is not inside the root, this assumes the bar's parent sits directly in the
        // root. Example: a bar whose geometry ends at bottom 43, in a parent at y 64, gives y = 43
        // + 1 + 64 = 108.
        y = bar->geometry().bottom() + 1 + (bar->parentWidget() ? bar->parentWidget()->geometry().y() : 0);
    }
    // Clamped at 0 so a bar below the root's bottom gives an empty panel rather than a negative
    // height. With a root of 800 and y 108, h is 692.
    const int h = qMax(0, root->height() - y);
    // A list taller than the space, for example 840 against 692, gets -1 and fills the panel with
    // scrolling; 210 keeps its own height.
    setSelectAreaHeight(listHeight > h ? -1 : listHeight);
    m_table->reloadData();
    if (parentWidget() != root) setParent(root);
    setGeometry(0, y, root->width(), h);
    show();
    raise();
    m_table->reloadData();
}

void QpDropListViewOption::dismiss() {
    const QRect g = geometry();
    // The height goes to 0 before the panel leaves the root, so a later isShownIn or dropBelow
    // starts from a closed panel.
    setGeometry(g.x(), g.y(), g.width(), 0);
    if (parentWidget()) setParent(nullptr);
    hide();
}

bool QpDropListViewOption::isShownIn(const QWidget* root) const {
    // After dismiss the parent is null, so this answers false for every root.
    return root && parentWidget() == root && !isHidden();
}

void QpDropListViewOption::layoutParts() {
    m_tap->setGeometry(rect());
    // A negative list height means the whole panel height; otherwise the rounded list height is
    // used, which may leave the dimmed tap area visible below it.
    const int h = m_areaHeight < 0 ? height() : qRound(m_areaHeight);
    m_table->setGeometry(0, 0, width(), h);
}

void QpDropListViewOption::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void QpDropListViewOption::paintEvent(QPaintEvent*) {
    // Dims the whole panel; the list paints its white background over its own part.
    QPainter(this).fillRect(rect(), QpPalette::kDim);
}
