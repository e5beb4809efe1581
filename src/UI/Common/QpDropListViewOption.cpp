/*
 * Lays out a drop-list option panel: a full-size tap button, a grouped white table above it, and a
 * dimmed background painted under both. layoutParts places them on construction, on each new
 * select-area height and on each resize.
 */
#include "QpDropListViewOption.h"
#include "QpButton.h"
#include "QpDropListView.h"
#include "QpDropListViewOptionCell.h"
#include "QpPalette.h"
#include "QpTableView.h"
#include <QPainter>

QpDropListViewOption::QpDropListViewOption(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qpDropListOption"));
    m_tap = new QpButton(this);
    m_tap->setObjectName(QStringLiteral("ibTap"));
    // The table is created after the button, so as a later sibling it stacks above the button. The
    // button stays reachable below the table when the select area is shorter than the panel.
    m_table = new QpTableView(QpTableView::Style::Grouped, this);
    m_table->setObjectName(QStringLiteral("ibTableView"));
    m_table->setSeparatorInset(QpEdgeInsets(0, 0, 0, 0));
    m_table->setBackgroundColor(QpPalette::kWhite);
    // Rows dequeued with identifier "cell" are built as QpDropListViewOptionCell.
    m_table->registerCell(QStringLiteral("cell"), []() { return new QpDropListViewOptionCell; });
    layoutParts();
}

QpDropListView* QpDropListViewOption::dropListView() const { return m_dropListView; }

void QpDropListViewOption::setDropListView(QpDropListView* view) { m_dropListView = view; }

void QpDropListViewOption::setSelectAreaHeight(qreal height) {
    m_areaHeight = height;
    layoutParts();
}

void QpDropListViewOption::layoutParts() {
    m_tap->setGeometry(rect());
    // A negative area height makes the table fill the panel; otherwise the height is rounded, so
    // 120.6 gives 121.
    const int h = m_areaHeight < 0 ? height() : qRound(m_areaHeight);
    m_table->setGeometry(0, 0, width(), h);
}

void QpDropListViewOption::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void QpDropListViewOption::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QpPalette::kDim);
}
