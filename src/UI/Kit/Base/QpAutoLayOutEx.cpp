/*
 * Two helpers: one pins a view's top to a cell's bottom, gives it zero height and hides it; the
 * other forwards the tag lookup to QpViewTag.
 */
#include "QpAutoLayOutEx.h"
#include "QpLayoutConstraint.h"
#include "QpViewTag.h"
#include <QWidget>

void hideViewToCell(QWidget* view, QWidget* cell) {
    if (!view) return;
    if (cell) QpLayoutConstraint::make(view, QpLayoutAttribute::Top, cell, QpLayoutAttribute::Bottom, 1, 0);
    QpLayoutConstraint::make(view, QpLayoutAttribute::Height, 0);
    view->hide();
}

QWidget* getSubviewWithTag(QWidget* view, int tag) { return QpViewTag::viewWithTag(view, tag); }
