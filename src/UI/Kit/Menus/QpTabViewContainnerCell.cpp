/*
 * A page cell of the page strip that shows one screen's view, resized to fill the cell.
 */
#include "QpTabViewContainnerCell.h"
#include "QpLayoutConstraint.h"

QpTabViewContainnerCell::QpTabViewContainnerCell(QWidget* parent) : QpCollectionViewCell(parent) {}

void QpTabViewContainnerCell::setTabContentView(QWidget* view) {
    // The previous view is hidden only if it still sits in this cell; when a reused cell's old
    // view has moved to another cell, hiding it would blank that cell.
    if (m_tabContentView && m_tabContentView != view && m_tabContentView->parentWidget() == contentView())
        m_tabContentView->hide();
    m_tabContentView = view;
    if (!view) return;
    // Rules tying the view into another cell go with it.
    for (const QpLayoutConstraint::Ptr& rule : QpLayoutConstraint::constraintsOn(view)) rule->deactivate();
    view->setParent(contentView());
    QpLayoutConstraint::edges(view, contentView());
    QpLayoutConstraint::layoutIfNeeded(contentView());
    view->show();
}
