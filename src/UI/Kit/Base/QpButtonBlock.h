#pragma once
#include <functional>
#include "QpControlEvent.h"

class QAbstractButton;

// A closure as a button's action. A later closure replaces the earlier one; the events of every
// call stay registered and all run the current closure. It lives as long as the button.
// (The enlarged hit area of buttons is QpButton::setEnlargeEdge.)
void handleControlEvent(QAbstractButton* button, QpControlEvents events, std::function<void()> action);
