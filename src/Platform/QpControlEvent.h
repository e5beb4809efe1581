#pragma once
#include <QFlags>

// Events a control reports to its actions.
enum class QpControlEvent {
    TouchUpInside = 0x1,
    ValueChanged = 0x2,
    EditingChanged = 0x4,
    EditingDidBegin = 0x8,
    EditingDidEnd = 0x10,
};
Q_DECLARE_FLAGS(QpControlEvents, QpControlEvent)
Q_DECLARE_OPERATORS_FOR_FLAGS(QpControlEvents)
