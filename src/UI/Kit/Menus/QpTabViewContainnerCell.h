#pragma once
#include <QPointer>
#include "QpCollectionViewCell.h"

// A page of the paged tab view's page strip: it shows one screen's view, edge to edge.
class QpTabViewContainnerCell : public QpCollectionViewCell {
    Q_OBJECT
public:
    explicit QpTabViewContainnerCell(QWidget* parent = nullptr);

    QWidget* tabContentView() const { return m_tabContentView; }
    // Puts the view into the cell (taking it from wherever it was) and ties its edges to the
    // cell's; a view shown here before that is still here is hidden.
    void setTabContentView(QWidget* view);

private:
    QPointer<QWidget> m_tabContentView;
};
