#pragma once
#include <QString>
#include <functional>
#include "QpControlEvent.h"

class QWidget;

// Closures as control actions. Works on QpControl, buttons (TouchUpInside on click, ValueChanged
// on toggle), line and text edits (EditingChanged on user edits, EditingDidBegin/End) and sliders
// (ValueChanged). Actions stored under a key replace the earlier action of that key; the
// registration ends with the control.
class QpControlActions {
public:
    using Action = std::function<void(QWidget* sender)>;

    static void setAction(QWidget* control, const QString& key, QpControlEvents events, Action action);
    static void removeAction(QWidget* control, const QString& key);
    static bool hasAction(QWidget* control, const QString& key);
    // Adds an action without a key (never replaced).
    static void addAction(QWidget* control, QpControlEvents events, Action action);
    // Runs the actions of `control` registered for any of `events`, as the control itself would.
    static void sendActions(QWidget* control, QpControlEvents events);
};
