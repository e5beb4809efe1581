/*
 * Builds a plain table that fills the screen through a layout without margins, names it and
 * returns it.
 */
#include "QpListTable.h"
#include "QpPalette.h"
#include "QpTableView.h"

#include <QVBoxLayout>

QpTableView* QpListTable::fill(QWidget* screen, const QString& name, QpTableViewDataSource* source,
                               QpTableViewDelegate* delegate, const std::function<void(QpTableView*)>& setUp) {
    QpPalette::fillBackground(screen, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* table = new QpTableView(QpTableView::Style::Plain, screen);
    table->setObjectName(name);
    // setUp runs before the source and delegate are set, so cells are registered before the table
    // can ask for rows.
    if (setUp) setUp(table);
    table->setDataSource(source);
    table->setDelegate(delegate);
    layout->addWidget(table);
    return table;
}
