/*
 * Keeps one application-wide record of the current left-button press and decides from it whether a
 * release is a tap. An event filter on the application sees each press, release and move before
 * the target widget does, so the record is current by the time any widget handler asks. A scroll
 * view that claims a press calls markTaken, which also counts as moved. Widgets that keep their
 * own drags carry a dynamic property. The filter installs itself at application start-up and again
 * on demand.
 */
#include "QpTouch.h"
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

struct PressState {
    bool known = false;
    bool moved = false;
    bool taken = false;
    bool released = false;
    QPointF global;
    quint64 timestamp = 0;
};

PressState& pressState() {
    // One shared record, so only one left-button press is tracked at a time.
    static PressState s;
    return s;
}

bool beyondThreshold(const QPointF& from, const QPointF& to) {
    const QPointF d = to - from;
    // Either axis alone past the threshold is enough: with 4, a move of (3, 5) is a drag and (4,
    // 4) is not.
    return qAbs(d.x()) > QpTouch::kDragThreshold || qAbs(d.y()) > QpTouch::kDragThreshold;
}

// Sees every mouse press and move before its widget: a press starts a new touch, a move beyond the
// threshold makes it a drag for good.
class PressWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) break;
            PressState& s = pressState();
            // A press that a child ignores is offered to its parents: the same press, not a new one.
            if (s.known && !s.released && s.timestamp == e->timestamp() && s.global == e->globalPosition()) break;
            // A new press clears moved, taken and released from the previous one.
            s = PressState{true, false, false, false, e->globalPosition(), e->timestamp()};
            break;
        }
        case QEvent::MouseButtonRelease:
            // The record is kept, not cleared, so release handlers, which run after this filter,
            // still read the finished press.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressState().released = true;
            break;
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            PressState& s = pressState();
            // Moves without the left button held, and moves before any recorded press, are
            // ignored; once set, moved stays true until the next press.
            if (s.known && (e->buttons() & Qt::LeftButton) && beyondThreshold(s.global, e->globalPosition()))
                s.moved = true;
            break;
        }
        default:
            break;
        }
        // The event is never consumed here; the filter only observes.
        return QObject::eventFilter(watched, event);
    }
};

QPointer<PressWatcher>& watcher() {
    static QPointer<PressWatcher> w;
    return w;
}

void installWatcher() { QpTouch::ensureWatching(); }
Q_COREAPP_STARTUP_FUNCTION(installWatcher)

}  // namespace

namespace QpTouch {

void ensureWatching() {
    auto* app = QCoreApplication::instance();
    // Without an application there is nothing to filter; the QPointer empties if the watcher is
    // destroyed with the application, so a later call installs a new one.
    if (!app || watcher()) return;
    watcher() = new PressWatcher(app);
    app->installEventFilter(watcher());
}

bool isTap(const QMouseEvent* release) {
    ensureWatching();
    const PressState& s = pressState();
    // With no release event to check, only the recorded flags decide.
    if (!release) return !s.moved && !s.taken;
    if (!s.known) return true;
    // The release position is checked as well, so a press released far away with no move events in
    // between still counts as a drag.
    return !s.moved && !s.taken && !beyondThreshold(s.global, release->globalPosition());
}

bool pressMoved() { return pressState().moved; }
bool pressTaken() { return pressState().taken; }
QPointF pressGlobalPosition() { return pressState().global; }

void setOwnsDrags(QWidget* widget, bool owns) {
    if (widget) widget->setProperty(kOwnsDragsProperty, owns);
}

bool ownsDrags(const QWidget* widget) { return widget && widget->property(kOwnsDragsProperty).toBool(); }

void markTaken() {
    PressState& s = pressState();
    s.taken = true;
    // Setting moved too makes pressMoved() true for a taken press.
    s.moved = true;
}

}  // namespace QpTouch
