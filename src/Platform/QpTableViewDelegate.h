#pragma once
#include "QpIndexPath.h"
#include "QpScrollViewDelegate.h"

class QpTableView;
class QpTableViewCell;
class QWidget;

// What a table view asks of and tells its delegate; every operation is optional. A negative
// height means "the table's default" (rowHeight, sectionHeaderHeight, sectionFooterHeight).
class QpTableViewDelegate : public QpScrollViewDelegate {
public:
    static constexpr qreal kDefaultHeight = -1;

    virtual qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) { return kDefaultHeight; }
    virtual qreal heightForHeaderInSection(QpTableView* tableView, int section) { return kDefaultHeight; }
    virtual qreal heightForFooterInSection(QpTableView* tableView, int section) { return kDefaultHeight; }
    // A view the table shows as the header or footer; it belongs to the table while shown.
    virtual QWidget* viewForHeaderInSection(QpTableView* tableView, int section) { return nullptr; }
    virtual QWidget* viewForFooterInSection(QpTableView* tableView, int section) { return nullptr; }
    virtual void willDisplayCell(QpTableView* tableView, QpTableViewCell* cell, const QpIndexPath& indexPath) {}
    virtual void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {}
    virtual void didDeselectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {}
};
