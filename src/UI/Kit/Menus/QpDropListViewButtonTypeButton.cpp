/*
 * A plain button adds no behaviour; it passes its type to the base.
 */
#include "QpDropListViewButtonTypeButton.h"

QpDropListViewButtonTypeButton::QpDropListViewButtonTypeButton(quint64 type, QWidget* parent)
    : QpDropListViewButtonTypeBase(type, parent) {}
