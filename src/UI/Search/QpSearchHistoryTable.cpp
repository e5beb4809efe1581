/*
 * Serves one section of history rows from m_entries to a QpTableView as its data source and
 * delegate. setEntries replaces the entries and reloads the table, which then asks these methods
 * for counts, cells, heights, the header title and the footer control.
 */
#include "QpSearchHistoryTable.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"

using namespace Qt::StringLiterals;

namespace {
const QString kCell = u"TableSampleIdentifier"_s;
// The header and footer height while the list is empty, in place of kHeaderHeight and
// kFooterHeight.
constexpr qreal kNoSection = 1;
}

QpSearchHistoryTable::QpSearchHistoryTable(QpTableView* table, std::function<QWidget*()> clearControl)
    : QObject(table), m_table(table), m_clearControl(std::move(clearControl)) {
    m_table->registerCell(kCell, [] { return new QpTableViewCell(QpTableViewCell::Style::Default, kCell); });
    m_table->setDataSource(this);
    m_table->setDelegate(this);
}

void QpSearchHistoryTable::setEntries(const QpSearchHistory::Entries& entries) {
    m_entries = entries;
    m_table->reloadData();
}

int QpSearchHistoryTable::numberOfRowsInSection(QpTableView*, int) { return int(m_entries.size()); }

QpTableViewCell* QpSearchHistoryTable::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    QpTableViewCell* cell = tableView->dequeueReusableCell(kCell, indexPath);
    // Row i shows entry i's name.
    cell->textLabel()->setText(m_entries.value(indexPath.row)->searchName.toString());
    cell->textLabel()->setFontSize(QpPalette::kFontBody);
    cell->textLabel()->setTextColor(QpPalette::kTextDark);
    return cell;
}

QString QpSearchHistoryTable::titleForHeaderInSection(QpTableView*, int) {
    return m_entries.isEmpty() ? QString() : u"搜索历史"_s;
}

qreal QpSearchHistoryTable::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) { return kRowHeight; }
qreal QpSearchHistoryTable::heightForHeaderInSection(QpTableView*, int) { return m_entries.isEmpty() ? kNoSection : kHeaderHeight; }
qreal QpSearchHistoryTable::heightForFooterInSection(QpTableView*, int) { return m_entries.isEmpty() ? kNoSection : kFooterHeight; }

QWidget* QpSearchHistoryTable::viewForFooterInSection(QpTableView*, int) {
    // Asks the factory for a new control on each call; there is no footer when the list is empty
    // or there is no factory.
    return m_entries.isEmpty() || !m_clearControl ? nullptr : m_clearControl();
}

void QpSearchHistoryTable::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    const auto entry = m_entries.value(indexPath.row);
    // A row outside the list yields a null entry, which is ignored.
    if (entry && onSelect) onSelect(entry);
}
