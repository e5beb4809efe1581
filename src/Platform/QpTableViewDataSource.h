#pragma once
#include <QString>
#include <QStringList>
#include "QpIndexPath.h"

class QpTableView;
class QpTableViewCell;

// Where a table view gets its rows. The row count and the cells are required; the rest is optional.
class QpTableViewDataSource {
public:
    virtual ~QpTableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(QpTableView* tableView) { return 1; }
    virtual int numberOfRowsInSection(QpTableView* tableView, int section) = 0;
    // Usually a cell from tableView->dequeueReusableCell(identifier, indexPath), filled for the row.
    virtual QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) = 0;
    virtual QString titleForHeaderInSection(QpTableView* tableView, int section) { return {}; }
    virtual QString titleForFooterInSection(QpTableView* tableView, int section) { return {}; }
    // Entries of the index bar at the right edge; none hides it.
    virtual QStringList sectionIndexTitlesForTableView(QpTableView* tableView) { return {}; }
    // The section an index entry leads to (by default the section at the entry's position).
    virtual int sectionForSectionIndexTitle(QpTableView* tableView, const QString& title, int index) { return index; }
};
