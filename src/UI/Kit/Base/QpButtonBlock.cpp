/*
 * Stores a closure as the button's action under its own key, and gathers the events of every call
 * in a dynamic property so the current closure runs for all of them.
 */
#include "QpButtonBlock.h"
#include "QpControlActions.h"
#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace {
const char* const kEventsProperty = "qpButtonBlockEvents";
}

void handleControlEvent(QAbstractButton* button, QpControlEvents events, std::function<void()> action) {
    if (!button) return;
    const QpControlEvents all = events | QpControlEvents(button->property(kEventsProperty).toInt());
    button->setProperty(kEventsProperty, int(all));
    // An empty closure removes the action but keeps the recorded events.
    if (!action) {
        QpControlActions::removeAction(button, u"QpButtonBlock"_s);
        return;
    }
    QpControlActions::setAction(button, u"QpButtonBlock"_s, all,
                                [action = std::move(action)](QWidget*) { action(); });
}
