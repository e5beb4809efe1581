/*
 * Works like the button closure but under a separate key and property, so both can sit on one
 * control; this closure receives the sender.
 */
#include "QpControlBlockEvent.h"
#include "QpControlActions.h"
#include <QVariant>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
const char* const kControlEventsProperty = "qpControlBlockEvents";
}

void handleEvent(QWidget* control, QpControlEvents events, std::function<void(QWidget* sender)> action) {
    if (!control) return;
    const QpControlEvents all = events | QpControlEvents(control->property(kControlEventsProperty).toInt());
    control->setProperty(kControlEventsProperty, int(all));
    // An empty closure drops the action; the events recorded so far stay and join the next
    // closure.
    if (!action) {
        QpControlActions::removeAction(control, u"QpControlBlockEvent"_s);
        return;
    }
    QpControlActions::setAction(control, u"QpControlBlockEvent"_s, all, std::move(action));
}
