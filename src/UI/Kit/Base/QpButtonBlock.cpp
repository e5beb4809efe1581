#include "QpButtonBlock.h"
#include "QpControlActions.h"
#include <QAbstractButton>

namespace {
const char* const kEventsProperty = "qpButtonBlockEvents";
}

void handleControlEvent(QAbstractButton* button, QpControlEvents events, std::function<void()> action) {
    if (!button) return;
    const QpControlEvents all = events | QpControlEvents(button->property(kEventsProperty).toInt());
    button->setProperty(kEventsProperty, int(all));
    if (!action) {
        QpControlActions::removeAction(button, QStringLiteral("QpButtonBlock"));
        return;
    }
    QpControlActions::setAction(button, QStringLiteral("QpButtonBlock"), all,
                                [action = std::move(action)](QWidget*) { action(); });
}
