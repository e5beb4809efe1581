/*
 * Registers closures on widgets as ActionHolder children named with kPrefix plus a key, so a keyed
 * action is found by findChild and is destroyed with its control. Each holder connects to the
 * signals of its control's kind and, for text widgets, filters focus events; fire() runs the
 * closure only for events in its mask. setAction replaces an action by removing the earlier holder
 * first, addAction names its holder with the bare prefix, and sendActions goes through QpControl
 * when it can, or else fires every prefixed child itself.
 */
#include "QpControlActions.h"
#include "QpControl.h"
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

constexpr const char* kPrefix = "qpControlAction:";

// One registered action; a child of its control, so it ends with it.
class ActionHolder : public QObject {
public:
    ActionHolder(QWidget* control, QpControlEvents events, QpControlActions::Action action)
        : QObject(control), m_control(control), m_events(events), m_action(std::move(action)) {
        // QpControl is tested first, then each Qt kind in turn; a widget of none of these kinds
        // gets no connection, so its action runs only through sendActions.
        if (auto* c = qobject_cast<QpControl*>(control)) {
            connect(c, &QpControl::actionsSent, this, [this](QpControlEvents e) { fire(e); });
        } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
            connect(b, &QAbstractButton::clicked, this, [this]() { fire(QpControlEvent::TouchUpInside); });
            connect(b, &QAbstractButton::toggled, this, [this]() { fire(QpControlEvent::ValueChanged); });
        } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
            connect(e, &QLineEdit::textEdited, this, [this]() { fire(QpControlEvent::EditingChanged); });
            // Focus changes of text widgets become EditingDidBegin and EditingDidEnd through
            // eventFilter; removeAction takes the filter off again.
            control->installEventFilter(this);
        } else if (auto* t = qobject_cast<QTextEdit*>(control)) {
            connect(t, &QTextEdit::textChanged, this, [this]() { fire(QpControlEvent::EditingChanged); });
            control->installEventFilter(this);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
            connect(p, &QPlainTextEdit::textChanged, this, [this]() { fire(QpControlEvent::EditingChanged); });
            control->installEventFilter(this);
        } else if (auto* s = qobject_cast<QAbstractSlider*>(control)) {
            connect(s, &QAbstractSlider::valueChanged, this, [this]() { fire(QpControlEvent::ValueChanged); });
        }
    }

    void fire(QpControlEvents events) {
        // Also stops once the control is destroyed, because m_control is a QPointer and reads as
        // null then.
        if (!(events & m_events) || !m_action || !m_control) return;
        // Keep the closure alive while it runs: it may replace its own registration.
        const QpControlActions::Action action = m_action;
        QPointer<QWidget> control = m_control;
        action(control.data());
    }

protected:
    // Returns false, so the control still handles its own focus events.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_control) {
            if (event->type() == QEvent::FocusIn) fire(QpControlEvent::EditingDidBegin);
            else if (event->type() == QEvent::FocusOut) fire(QpControlEvent::EditingDidEnd);
        }
        return false;
    }

private:
    QPointer<QWidget> m_control;
    QpControlEvents m_events;
    QpControlActions::Action m_action;
};

// Assumes every direct child with such a name is an ActionHolder; unkeyed holders share the bare
// prefix, so an empty key finds one of them.
ActionHolder* holderFor(QWidget* control, const QString& key) {
    if (!control) return nullptr;
    return static_cast<ActionHolder*>(
        control->findChild<QObject*>(QLatin1String(kPrefix) + key, Qt::FindDirectChildrenOnly));
}

}  // namespace

void QpControlActions::setAction(QWidget* control, const QString& key, QpControlEvents events, Action action) {
    if (!control) return;
    removeAction(control, key);
    if (!action) return;
    auto* holder = new ActionHolder(control, events, std::move(action));
    holder->setObjectName(QLatin1String(kPrefix) + key);
}

void QpControlActions::removeAction(QWidget* control, const QString& key) {
    if (ActionHolder* old = holderFor(control, key)) {
        // Clearing the name and detaching from the control makes the holder invisible to holderFor
        // and sendActions at once, though the object itself lives until the event loop deletes it.
        old->setObjectName(QString());
        QObject::disconnect(control, nullptr, old, nullptr);
        old->deleteLater();
        // Stop it at once: a deferred delete must not fire any more.
        control->removeEventFilter(old);
        old->setParent(nullptr);
    }
}

bool QpControlActions::hasAction(QWidget* control, const QString& key) { return holderFor(control, key) != nullptr; }

void QpControlActions::addAction(QWidget* control, QpControlEvents events, Action action) {
    if (!control || !action) return;
    auto* holder = new ActionHolder(control, events, std::move(action));
    holder->setObjectName(QLatin1String(kPrefix));
}

void QpControlActions::sendActions(QWidget* control, QpControlEvents events) {
    if (!control) return;
    if (auto* c = qobject_cast<QpControl*>(control)) {
        c->sendActions(events);
        return;
    }
    // Holders are gathered first as QPointers, so an action that replaces registrations or
    // destroys the control during the loop leaves no dangling pointer; any holder gone by then is
    // skipped.
    QList<QPointer<QObject>> holders;
    for (QObject* child : control->children())
        if (child->objectName().startsWith(QLatin1String(kPrefix))) holders.append(child);
    for (const auto& h : holders)
        if (h) static_cast<ActionHolder*>(h.data())->fire(events);
}
