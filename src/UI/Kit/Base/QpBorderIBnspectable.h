#pragma once
#include <QColor>
#include <QtGlobal>

class QWidget;

// Border settings of a view, kept in its layer: corner radius (clipping when above 0), border
// width given in pixels of the main screen, border colour, and hairlines along the top or bottom
// edge with a left indent (0 or less removes the lines of that edge).
void setCornerRadius(QWidget* view, qint64 radius);
qint64 cornerRadius(QWidget* view);
void setBorderWidth(QWidget* view, qint64 pixels);
qint64 borderWidth(QWidget* view);   // in whole points
void setBorderColor(QWidget* view, const QColor& color);
QColor borderColor(QWidget* view);
void setBorderTopWithIndent(QWidget* view, qint64 indent);
qint64 borderTopWithIndent(QWidget* view);
void setBorderBottomWithIndent(QWidget* view, qint64 indent);
qint64 borderBottomWithIndent(QWidget* view);
