#pragma once
#include <QString>

class QpTableView;
class QpTableViewCell;

// What a table's delegate may add to hear taps on the swipe actions of its cells.
class QpTableViewSweepActionDelegate {
public:
    virtual ~QpTableViewSweepActionDelegate() = default;
    virtual void tableView(QpTableView* tableView, QpTableViewCell* cell, int swipeActionIndex, const QString& title) = 0;
};
