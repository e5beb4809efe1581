#pragma once
#include <QWidget>
#include <functional>
#include "QpSearchHistory.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QpTableView;

// The history table both search screens show: one row of 42 per entry, newest first; with entries a
// "搜索历史" header of 30 and a footer of 40 holding the clear control, without them neither. A tap
// on a row or on the clear control is handed to the screen.
class QpSearchHistoryTable : public QObject, public QpTableViewDataSource, public QpTableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 42;
    static constexpr int kHeaderHeight = 30;
    static constexpr int kFooterHeight = 40;

    // `clearControl` makes the footer's control (the table takes it over).
    QpSearchHistoryTable(QpTableView* table, std::function<QWidget*()> clearControl);

    void setEntries(const QpSearchHistory::Entries& entries);
    const QpSearchHistory::Entries& entries() const { return m_entries; }
    QpTableView* table() const { return m_table; }

    std::function<void(const QpModelRef<QpModelHomeSearchItem>&)> onSelect;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    QString titleForHeaderInSection(QpTableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView* tableView, int section) override;
    qreal heightForFooterInSection(QpTableView* tableView, int section) override;
    QWidget* viewForFooterInSection(QpTableView* tableView, int section) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    QpTableView* m_table;
    std::function<QWidget*()> m_clearControl;
    QpSearchHistory::Entries m_entries;
};
