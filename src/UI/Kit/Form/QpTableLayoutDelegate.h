#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include "QpIndexPath.h"

class QpFormValue;
class QpTableLayoutCell;
class QpTableView;
class QpTableViewCell;
class QWidget;

// A select row's request for a single choice: what the chooser lists and what to do with the pick.
struct QpFormChoice {
    QString title;          // the row's title; null when it has none
    QStringList texts;      // the entries shown
    QVariantList ids;       // the identifiers of the entries, when the row has them
    QVariant currentId;     // the identifier chosen so far
    // Called with the picked entry: its index, text and identifier.
    std::function<void(int index, const QString& text, const QVariant& identifier)> chosen;
};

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
    // A select row was tapped: the screen opens a chooser for it (QpOpenSingleChoice) and hands the
    // pick to `choice.chosen`, which updates the row and reports it through changeCell.
    virtual void chooseValue(QpTableView* tableView, QpTableLayoutCell* cell, const QpFormChoice& choice) {}
    // A row was tapped, after the engine's own handling (radio groups).
    virtual void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {}
};
