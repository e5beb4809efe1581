#pragma once
#include <QString>
#include <functional>

class QWidget;
class QpTableView;
class QpTableViewDataSource;
class QpTableViewDelegate;

// The plain table of a list screen, written once: it fills `screen` on the grey page ground through a
// vertical layout without margins (made here) and is named `name`. `setUp` registers its cells and sets
// whatever else the table needs before it first asks for rows; then `source` and `delegate` answer it.
namespace QpListTable {
QpTableView* fill(QWidget* screen, const QString& name, QpTableViewDataSource* source, QpTableViewDelegate* delegate,
                  const std::function<void(QpTableView*)>& setUp);
}
