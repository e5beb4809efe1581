#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <optional>

#include "QpFormValue.h"
#include "QpIndexPath.h"
#include "QpTableLayoutCell.h"
#include "QpTableLayoutDelegate.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include "QpWeakDelegate.h"

// The form engine of a table view. A screen describes its form as data and hands it to its table:
//
//   {"section": [{"cell": [rows], "header": row, "footer": row, "hide": bool, "cellGroup": {"data": {...}}}]}
//   row: {"reuse": type number or the screen's own reuse identifier, "height": number, "hide": bool,
//         "data": {"title", "detail", "vString", "vBool", "vId", "index", "vArrayValues", ...}}
//
// The engine then answers the table as its data source and delegate, fills the form cells
// (QpTableLayoutCell) by type, and the cells write the user's input back into the rows' data. The
// description keeps its lists and dictionaries shared with the screen (QpFormValue), so the screen
// reads its values from its own description, or through the getters by row title below.
//
// Heights: a header is 11 points unless it has a "height", a footer its "height" or 0; a row is
// 42 points unless "height" is a number other than 0: positive fixed, negative fitted to the
// content (+1, at least 42).
//
// The operations are the table's own extension: static, taking the table. The engine object that
// holds a table's description is a child of the table.
class QpTableLayout : public QObject, public QpTableViewDataSource, public QpTableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 42;
    static constexpr qreal kHeaderHeight = 11;
    static constexpr int kLastType = 12;

    // Keeps the description (a new outer dictionary; its "section" list and everything in it stay
    // the screen's), makes the engine the table's data source and delegate, registers the form cells
    // and removes hidden entries and builds radio groups. It does not reload the table: a screen whose
    // table is already on screen calls reloadData() itself.
    static void setContents(QpTableView* tableView, const QpFormValue& contents);
    static QpFormValue contents(const QpTableView* tableView);
    static void setLayoutDelegate(QpTableView* tableView, QpTableLayoutDelegate* delegate);
    static QpTableLayoutDelegate* layoutDelegate(const QpTableView* tableView);

    // Removes sections and rows whose "hide" is true (for good) and rebuilds the radio rows of cell
    // groups: all of them, or, with an index path, only that section's group, choosing the row at
    // the index path. True when a group was rebuilt.
    static bool reloadContents(QpTableView* tableView, std::optional<QpIndexPath> indexPath = std::nullopt);

    // A text reuse is returned as it is; a number names the identifier of that form cell type.
    static QString getCellIdenityWithId(const QpFormValue& reuse);
    // The layout ("view file") of a form cell type.
    static QString getCellNibWithType(qint64 type);

    // --- Values by row title (the data "title"); a later section's match wins over an earlier one,
    // within a section the first row counts ---
    // 1: "detail"; 2 to 5 and 12: "vString" trimmed (empty when absent); 7: "vBool"; other types
    // "vId". Null for an unknown title or a row of the screen's own cells.
    static QpFormValue getCellValueWithTitle(const QpTableView* tableView, const QString& title);
    // On an input row (types 2 to 5) the value becomes its "vString" (null removes it); the given
    // cell shows it at once, without a cell the table reloads.
    static void setCellWithTitle(QpTableView* tableView, const QString& title, const QpFormValue& value,
                                 QpTableLayoutCell* cell = nullptr);
    // On a select row (type 8): the text at its "index" when that index is within the texts, else null.
    static QString getCellKeyWithTitle(const QpTableView* tableView, const QString& title);
    static QpFormValue getCellIndexWithTitle(const QpTableView* tableView, const QString& title);
    // The "vId" of the cell group with that title (the last such section).
    static QpFormValue getCellGroupValueWithTitle(const QpTableView* tableView, const QString& title);
    // On every row with the title: key "vString" or "detail" takes the value (null removes it); the
    // table reloads.
    static void setCellValueWithTitle(QpTableView* tableView, const QString& title, const QString& type,
                                      const QpFormValue& value);

    // --- Values by index path ---
    static QString getCellTitleWithIndex(const QpTableView* tableView, const QpIndexPath& indexPath);
    static QpFormValue getCellReuseWithIndex(const QpTableView* tableView, const QpIndexPath& indexPath);
    // The row's title as well (what screens read for a tapped row).
    static QString getCellValueWithIndex(const QpTableView* tableView, const QpIndexPath& indexPath);

    // The engine of a table (null until setContents or setLayoutDelegate made one).
    static QpTableLayout* of(const QpTableView* tableView);

    // --- Data source and delegate of the table ---
    int numberOfSectionsInTableView(QpTableView* tableView) override;
    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView* tableView, int section) override;
    qreal heightForFooterInSection(QpTableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(QpTableView* tableView, int section) override;
    QWidget* viewForFooterInSection(QpTableView* tableView, int section) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    explicit QpTableLayout(QpTableView* tableView);
    static QpTableLayout* ensure(QpTableView* tableView);

    QpFormValue sections() const;
    QpFormValue sectionAt(int section) const;
    QpFormValue rowAt(const QpIndexPath& indexPath) const;
    // The titles of a section's rows that share the title column: text rows with a detail, input and
    // code rows.
    QStringList columnTitles(int section) const;
    // The first row with the title in the last section that has one (null when none).
    QpFormValue findRow(const QString& title) const;
    bool reload(std::optional<QpIndexPath> indexPath);
    QWidget* makeHeaderFooter(QpTableView* tableView, int section, bool header);
    QpTableLayoutCell* measuringCell(qint64 type);

    QPointer<QpTableView> m_table;
    QpFormValue m_contents;
    QpWeakDelegate<QpTableLayoutDelegate> m_delegate;
    QHash<QString, QPointer<QpTableLayoutCell>> m_measuring;   // by layout
};
