/*
 * Recolours the title on each selection change, so the look always follows the selected state.
 */
#include "QpDropListViewButtonTypeDoubleStatueButton.h"
#include "QpLabel.h"

QpDropListViewButtonTypeDoubleStatueButton::QpDropListViewButtonTypeDoubleStatueButton(QWidget* parent)
    : QpDropListViewButtonTypeBase(2, parent) {
    // Sets the off look right away, so the title shows dark grey before any tap.
    setSelected(false);
}

void QpDropListViewButtonTypeDoubleStatueButton::setSelected(bool selected) {
    QpDropListViewButtonTypeBase::setSelected(selected);
    ibTitle()->setTextColor(selected ? kRed : kDark);
}
