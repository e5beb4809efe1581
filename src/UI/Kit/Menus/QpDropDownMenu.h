#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QpDropDownMenu;
class QpDropListViewButtonTypeList;
#include "QpDropListViewOption.h"

// What a drop-down menu shows: its columns, the rows of each column and their titles.
class QpDropDownMenuDataSource {
public:
    virtual ~QpDropDownMenuDataSource() = default;
    virtual int numberOfColumnsInMenu(QpDropDownMenu* menu) = 0;
    virtual int numberOfRowsInColumn(QpDropDownMenu* menu, int column) = 0;
    virtual QString titleForRowAtIndexPath(QpDropDownMenu* menu, int column, int row) = 0;
};

// Told the row chosen in a column of a drop-down menu.
class QpDropDownMenuDelegate {
public:
    virtual ~QpDropDownMenuDelegate() = default;
    virtual void menuDidSelectRowAtIndexPath(QpDropDownMenu* menu, int column, int row) = 0;
};

// A bar of columns (44 high) each showing the title of its chosen row. A tap on a column opens
// its rows in a panel dropping down over the root view (the window unless set); a tap on a row
// shows its title on the column, closes the panel and tells the delegate. The rows are asked from
// the data source each time a column opens, so a screen that changes a column needs no reload.
// The data source and the delegate are not owned.
class QpDropDownMenu : public QWidget, public QpTableViewDataSource, public QpTableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr qreal kRowHeight = 42;

    QpDropDownMenu(const QPoint& origin, QWidget* parent = nullptr);
    ~QpDropDownMenu() override;

    void setDataSource(QpDropDownMenuDataSource* dataSource);
    void setDelegate(QpDropDownMenuDelegate* delegate) { m_delegate = delegate; }
    void setRootView(QWidget* root) { m_root = root; }

    // Shows the title of row `row` in column `column` and tells the delegate at once, as a tap on
    // that row would; a column or row that does not exist leaves an empty title and tells nothing.
    void selectDefaultIndexPath(int column, int row);
    // Rebuilds the column buttons from the data source (their titles stay where rows still exist).
    void reloadData();

    int columnCount() const { return int(m_buttons.size()); }
    QString titleOfColumn(int column) const;
    int selectedRow(int column) const { return m_selected.value(column, -1); }
    QpDropListViewButtonTypeList* columnButton(int column) const;

    // Opens a column's rows, or closes them when that column is open.
    void tapColumn(int column);
    // Chooses a row of the open column.
    void chooseRow(int row);
    void closeMenu();
    bool isOpen() const;
    int openColumn() const { return isOpen() ? m_openColumn : -1; }
    // The panel (for tests and screenshots).
    QpDropListViewOption* panel() const { return m_panel; }

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) override { return kRowHeight; }
    qreal heightForHeaderInSection(QpTableView*, int) override { return 0.01; }
    qreal heightForFooterInSection(QpTableView*, int) override { return 0.01; }
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int rowsIn(int column) const;
    QString titleAt(int column, int row) const;
    void showRow(int column, int row);
    void layoutButtons();
    QWidget* rootView() const;

    QpDropDownMenuDataSource* m_dataSource = nullptr;
    QpDropDownMenuDelegate* m_delegate = nullptr;
    QPointer<QWidget> m_root;
    QPointer<QpDropListViewOption> m_panel;
    QList<QpDropListViewButtonTypeList*> m_buttons;
    QList<int> m_selected;
    int m_openColumn = -1;
};
