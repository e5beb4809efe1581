/*
 * Shows a bar of column buttons whose rows come from a data source, and lists one column's rows in
 * a drop-down panel. The menu is also the data source and delegate of the panel's table. That
 * table always lists the rows of m_openColumn, so tapColumn must set the column before it drops
 * the panel. m_buttons and m_selected are parallel lists of the same length: a button's position
 * is its column, and m_selected holds that column's chosen row, or -1 when none is chosen. A row
 * is chosen in chooseRow: the title is shown first, then the panel closes, then the delegate is
 * told.
 */
#include "QpDropDownMenu.h"
#include "QpButton.h"
#include "QpControlActions.h"
#include "QpDropListViewButtonTypeList.h"
#include "QpDropListViewOption.h"
#include "QpDropListViewOptionCell.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include "QpTableView.h"
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
const QString kActionKey = u"qpDropDownMenu"_s;
const QString kMenuCell = u"cell"_s;
}  // namespace

QpDropDownMenu::QpDropDownMenu(const QPoint& origin, QWidget* parent) : QWidget(parent) {
    setObjectName(u"qpDropDownMenu"_s);
    setGeometry(origin.x(), origin.y(), parent ? parent->width() : QpScreen::width(), kHeight);
    // The panel belongs to the menu but lives in the root view while it is open.
    m_panel = new QpDropListViewOption;
    m_panel->setObjectName(u"qpDropDownMenuPanel"_s);
    // The actions hold a QPointer, so a tap that arrives after the menu is gone does nothing.
    QPointer<QpDropDownMenu> self(this);
    QpControlActions::setAction(m_panel->ibTap(), kActionKey, QpControlEvent::TouchUpInside, [self](QWidget*) {
        if (self) self->closeMenu();
    });
    m_panel->ibTableView()->setDataSource(this);
    m_panel->ibTableView()->setDelegate(this);
    m_panel->hide();
}

QpDropDownMenu::~QpDropDownMenu() {
    if (m_panel) {
        m_panel->ibTableView()->setDataSource(nullptr);
        m_panel->ibTableView()->setDelegate(nullptr);
        // The panel is created without a parent, so the menu deletes it; the QPointer skips this
        // if the panel was already deleted.
        delete m_panel.data();
    }
}

void QpDropDownMenu::setDataSource(QpDropDownMenuDataSource* dataSource) {
    m_dataSource = dataSource;
    reloadData();
}

void QpDropDownMenu::reloadData() {
    // Without a data source the bar has no columns; a negative column count is treated as 0.
    const int columns = m_dataSource ? qMax(0, m_dataSource->numberOfColumnsInMenu(this)) : 0;
    // Buttons and selections are removed together, which keeps the two lists the same length.
    while (m_buttons.size() > columns) {
        delete m_buttons.takeLast();
        m_selected.removeLast();
    }
    QPointer<QpDropDownMenu> self(this);
    while (m_buttons.size() < columns) {
        auto* button = new QpDropListViewButtonTypeList(this);
        button->setObjectName(u"qpDropDownColumn%1"_s.arg(m_buttons.size()));
        // The column is captured by value: it is the button's position when it is appended.
        const int column = int(m_buttons.size());
        QpControlActions::setAction(button, kActionKey, QpControlEvent::TouchUpInside, [self, column](QWidget*) {
            if (self) self->tapColumn(column);
        });
        button->show();
        m_buttons.append(button);
        m_selected.append(-1);
    }
    // A kept selection stays only while the column still has that row. For example, row 5 of a
    // column that now has 3 rows becomes -1, and its title goes blank.
    for (int c = 0; c < columns; ++c) showRow(c, m_selected.at(c) < rowsIn(c) ? m_selected.at(c) : -1);
    layoutButtons();
}

int QpDropDownMenu::rowsIn(int column) const {
    // This also answers 0 for m_openColumn -1, before any column has been opened.
    return m_dataSource && column >= 0 && column < m_buttons.size()
               ? qMax(0, m_dataSource->numberOfRowsInColumn(const_cast<QpDropDownMenu*>(this), column))
               : 0;
}

QString QpDropDownMenu::titleAt(int column, int row) const {
    // An out-of-range row, -1 included, gives an empty title, which is how showRow clears a
    // column.
    if (row < 0 || row >= rowsIn(column)) return {};
    return m_dataSource->titleForRowAtIndexPath(const_cast<QpDropDownMenu*>(this), column, row);
}

void QpDropDownMenu::showRow(int column, int row) {
    if (column < 0 || column >= m_buttons.size()) return;
    m_selected[column] = row;
    m_buttons.at(column)->ibTitle()->setText(titleAt(column, row));
}

QString QpDropDownMenu::titleOfColumn(int column) const {
    return column >= 0 && column < m_buttons.size() ? m_buttons.at(column)->ibTitle()->text() : QString();
}

QpDropListViewButtonTypeList* QpDropDownMenu::columnButton(int column) const {
    return column >= 0 && column < m_buttons.size() ? m_buttons.at(column) : nullptr;
}

void QpDropDownMenu::selectDefaultIndexPath(int column, int row) {
    if (column < 0 || column >= m_buttons.size()) return;
    // A column or row that does not exist clears the title without telling the delegate.
    if (row < 0 || row >= rowsIn(column)) {
        showRow(column, -1);
        return;
    }
    showRow(column, row);
    if (m_delegate) m_delegate->menuDidSelectRowAtIndexPath(this, column, row);
}

void QpDropDownMenu::tapColumn(int column) {
    if (column < 0 || column >= m_buttons.size()) return;
    // A second tap on the open column acts as a toggle and closes it.
    if (isOpen() && m_openColumn == column) {
        closeMenu();
        return;
    }
    for (auto* button : std::as_const(m_buttons)) button->setSelected(false);
    m_openColumn = column;
    m_buttons.at(column)->setSelected(true);
    // The panel is 42 per row: 5 rows give 210. Nothing drops when there is no root view.
    if (QWidget* root = rootView()) m_panel->dropBelow(this, root, kRowHeight * rowsIn(column));
}

void QpDropDownMenu::chooseRow(int row) {
    if (!isOpen()) return;
    // The column is read before closeMenu runs, while the panel is still open.
    const int column = m_openColumn;
    if (row < 0 || row >= rowsIn(column)) return;
    showRow(column, row);
    closeMenu();
    if (m_delegate) m_delegate->menuDidSelectRowAtIndexPath(this, column, row);
}

void QpDropDownMenu::closeMenu() {
    for (auto* button : std::as_const(m_buttons)) button->setSelected(false);
    if (m_panel) m_panel->dismiss();
}

bool QpDropDownMenu::isOpen() const { return m_panel && m_panel->isShownIn(rootView()); }

QWidget* QpDropDownMenu::rootView() const { return m_root ? m_root.data() : window(); }

int QpDropDownMenu::numberOfRowsInSection(QpTableView*, int) { return rowsIn(m_openColumn); }

QpTableViewCell* QpDropDownMenu::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpDropListViewOptionCell*>(tableView->dequeueReusableCell(kMenuCell, indexPath));
    if (!cell) cell = new QpDropListViewOptionCell;
    // The row that matches the column's stored selection is marked as chosen.
    cell->setCellTitle(titleAt(m_openColumn, indexPath.row), indexPath.row == selectedRow(m_openColumn));
    return cell;
}

void QpDropDownMenu::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) { chooseRow(indexPath.row); }

void QpDropDownMenu::layoutButtons() {
    const int count = int(m_buttons.size());
    if (count == 0) return;
    // Integer division leaves a remainder, and the last button takes it: width 320 with 3 columns
    // gives 106, 106 and 108. Each button is one point shorter than the bar, which leaves room for
    // the bottom hairline.
    const int w = width() / count;
    for (int i = 0; i < count; ++i)
        m_buttons.at(i)->setGeometry(i * w, 0, i == count - 1 ? width() - i * w : w, height() - 1);
}

void QpDropDownMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutButtons();
}

void QpDropDownMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QpPalette::kWhite);
    painter.fillRect(QRect(0, height() - 1, width(), 1), QpPalette::kHairline);
    // A short divider between columns.
    const int count = int(m_buttons.size());
    for (int i = 1; i < count; ++i)
        painter.fillRect(QRect(i * width() / count, height() / 4, 1, height() / 2), QpPalette::kHairline);
}
