#pragma once
#include <QList>
#include <QtGlobal>

class QWidget;

// Rows and grids of a container's subviews (its child widgets, in order), tied together and to
// the container with layout rules. Every call only adds rules; laying the same views out twice
// keeps both sets.

// The container's subviews, in order (the layer's drawing surface left out).
QList<QWidget*> QpSubviews(QWidget* container);

// One row, equal widths, 2 points apart.
void layoutLiner(QWidget* container);
// One row with an outer margin (edge), a spacing (itemEdge) and an optional fixed size; the
// direction is accepted and not used.
void layoutLinerDirection(QWidget* container, qint64 direction, quint64 edge, quint64 itemEdge, quint64 itemWidth,
                          quint64 itemHeight);
// A grid of numberPerLineOrCol items per line (direction 0 only; the last line is first filled
// up with empty buttons), or one row when numberPerLineOrCol is 0, with width and height rules:
// type 1 a fraction of the container, 2 the item's own size, 3 equal to the neighbour (width: the
// previous item; height: the line above), any other value the given constant.
void layoutLinerDirection(QWidget* container, qint64 direction, qint64 edge, qint64 itemEdge, quint64 numberPerLineOrCol,
                          qint64 widthType, quint64 itemWidth, qint64 heightType, quint64 itemHeight);
