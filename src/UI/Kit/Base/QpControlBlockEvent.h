#pragma once
#include <functional>
#include "QpControlEvent.h"

class QWidget;

// A closure that receives the sender as a control's action (QpControl, buttons, line and text
// edits, sliders). Kept apart from the button closure, so one button can carry both.
void handleEvent(QWidget* control, QpControlEvents events, std::function<void(QWidget* sender)> action);
