#pragma once
#include <QString>
#include "QpIndexPath.h"

class QpFormValue;
class QpTableLayoutCell;
class QpTableView;
class QpTableViewCell;
class QWidget;

// What the form engine (QpTableLayout) tells the screen that set itself as a table's layout
// delegate. Every operation is optional.
class QpTableLayoutDelegate {
public:
    virtual ~QpTableLayoutDelegate() = default;

    // A form cell has been filled for a row: the screen wires its own actions to the cell's buttons.
    virtual void layoutedCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                              const QpIndexPath& indexPath) {}
    // A form cell has been filled as a section's footer or header.
    virtual void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) {}
    virtual void header(QpTableView* tableView, QpTableLayoutCell* header, int type, const QString& title, int section) {}
    // A cell, footer or header of the screen's own registration (a text "reuse") has been taken
    // for a row or section; `title` is always null.
    virtual void layoutedCellReuse(QpTableView* tableView, QpTableViewCell* cell, const QString& reuse,
                                   const QString& title, const QpIndexPath& indexPath) {}
    virtual void footerReuse(QpTableView* tableView, QWidget* footer, const QString& reuse, const QString& title,
                             int section) {}
    virtual void headerReuse(QpTableView* tableView, QWidget* header, const QString& reuse, const QString& title,
                             int section) {}
    // A select row got a new choice: `value` is the picked text, `datas` the row's data.
    virtual void changeCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                            const QpFormValue& datas, const QString& value) {}
    // A row was tapped, after the engine's own handling (radio groups).
    virtual void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {}
};
