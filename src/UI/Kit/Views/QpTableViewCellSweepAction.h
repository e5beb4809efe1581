#pragma once
#include <QList>
#include <QStringList>

class QpButton;
class QWidget;
class QpTableView;
class QpTableViewCell;

// Swipe actions of table cells. The cell's visible content is a panel, the last subview of its
// content view; the action buttons (80 points wide, grey with a dark title and red with a white one
// by turns, the last at the right edge) lie under it, and a horizontal drag slides the panel left. Released beyond half the
// buttons' width it opens (showing them all), otherwise it closes; a drag that starts with any
// vertical movement is left to the table, and dragging the table closes its cells; a cell that
// leaves the screen (reloaded, scrolled away, queued for reuse) comes back closed. A tap on a
// button reaches the table's delegate when it is a QpTableViewSweepActionDelegate.
// Configuring a cell again (as reused cells are) replaces its buttons; nothing piles up.

// Builds the actions; a cell without content subviews is left unchanged. Left actions are kept,
// not shown.
void setSweepTableview(QpTableViewCell* cell, QpTableView* table, const QStringList& leftActions,
                       const QStringList& rightActions);
// 0 closes, 2 opens, 1 leaves the panel where it is; any other value closes.
void setSwipeActionsState(QpTableViewCell* cell, unsigned state);
// Moves the panel's left edge to x (animated).
void setScrollOffset(QpTableViewCell* cell, double x);

QpTableView* tableview(const QpTableViewCell* cell);
void setTableview(QpTableViewCell* cell, QpTableView* table);
QStringList actionsLeft(const QpTableViewCell* cell);
void setActionsLeft(QpTableViewCell* cell, const QStringList& actions);
QStringList actionsRight(const QpTableViewCell* cell);
void setActionsRight(QpTableViewCell* cell, const QStringList& actions);

// The action buttons in index order, and the panel the swipe moves (null without one).
QList<QpButton*> sweepActionButtons(const QpTableViewCell* cell);
QWidget* sweepPanel(const QpTableViewCell* cell);
