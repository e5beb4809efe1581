#include "QpScreenEdgePanGestureRecognizer.h"
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

namespace {
// Set while a held-back press is delivered, so that no recognizer takes it a second time.
bool g_delivering = false;
}

QpScreenEdgePanGestureRecognizer::QpScreenEdgePanGestureRecognizer(QWidget* view, std::function<bool()> canBegin)
    : QObject(view), m_view(view), m_canBegin(std::move(canBegin)) {
    qApp->installEventFilter(this);
}

QpScreenEdgePanGestureRecognizer::~QpScreenEdgePanGestureRecognizer() = default;

void QpScreenEdgePanGestureRecognizer::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled && m_state == State::Began) {
        m_state = State::Failed;
        Q_EMIT cancelled();
    }
}

bool QpScreenEdgePanGestureRecognizer::eventFilter(QObject* watched, QEvent* event) {
    if (g_delivering || !watched->isWidgetType()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return pressed(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return moved(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return released(static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

// The press is inside the edge strip of this view, and no recognizer of a view nested inside it
// (a navigation stack inside a screen) is nearer to the widget pressed.
bool QpScreenEdgePanGestureRecognizer::claims(QWidget* receiver, const QPointF& globalPosition) const {
    if (receiver != m_view && !m_view->isAncestorOf(receiver)) return false;
    const QPointF local = m_view->mapFromGlobal(globalPosition);
    if (local.x() < 0 || local.x() >= kEdgeWidth || !QRectF(m_view->rect()).contains(local)) return false;
    for (QWidget* w = receiver; w && w != m_view; w = w->parentWidget())
        if (w->findChild<QpScreenEdgePanGestureRecognizer*>(QString(), Qt::FindDirectChildrenOnly)) return false;
    return true;
}

bool QpScreenEdgePanGestureRecognizer::mayBegin() { return m_enabled && m_view->isVisible() && (!m_canBegin || m_canBegin()); }

bool QpScreenEdgePanGestureRecognizer::pressed(QWidget* receiver, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return m_state == State::Began;   // another button during a drag
    // A new press ends whatever came before it (a release that went elsewhere).
    if (m_state == State::Began) Q_EMIT cancelled();
    m_state = State::Idle;
    m_heldPress.reset();
    if (!claims(receiver, event->globalPosition()) || !mayBegin()) return false;
    m_state = State::Pending;
    m_start = event->globalPosition();
    m_receiver = receiver;
    m_heldPress.reset(static_cast<QMouseEvent*>(event->clone()));
    return true;
}

bool QpScreenEdgePanGestureRecognizer::moved(QMouseEvent* event) {
    const QPointF delta = event->globalPosition() - m_start;
    if (m_state == State::Began) {
        Q_EMIT changed(delta.x());
        return true;
    }
    if (m_state != State::Pending) return false;
    if (std::abs(delta.x()) < kStartDistance && std::abs(delta.y()) < kStartDistance) return true;
    const bool rightwards = delta.x() > 0 && delta.x() > std::abs(delta.y());
    QPointer<QpScreenEdgePanGestureRecognizer> self(this);
    bool begins = rightwards && mayBegin();
    if (begins) {
        if (QpGestureRecognizerDelegate* delegate = m_delegate.get()) begins = delegate->gestureRecognizerShouldBegin(this);
        if (!self) return true;
    }
    if (!begins) {
        fail();
        return false;   // the widget under the finger goes on with this move
    }
    m_state = State::Began;
    m_heldPress.reset();
    Q_EMIT began();
    if (self && m_state == State::Began) Q_EMIT changed(delta.x());
    return true;
}

bool QpScreenEdgePanGestureRecognizer::released(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return m_state == State::Began;
    const State state = m_state;
    if (state == State::Pending) fail();   // a tap: the widget gets its press, then this release
    m_state = State::Idle;
    m_receiver = nullptr;
    if (state != State::Began) return false;
    Q_EMIT ended(event->globalPosition().x() - m_start.x());
    return true;
}

// Not a back drag: the widget under the finger gets the press it was kept from, unless a
// delegate's own rule has taken it off the screen meanwhile.
void QpScreenEdgePanGestureRecognizer::fail() {
    m_state = State::Failed;
    const std::unique_ptr<QMouseEvent> press = std::move(m_heldPress);
    if (!press || !m_receiver || !m_receiver->isVisible()) return;
    g_delivering = true;
    QCoreApplication::sendEvent(m_receiver, press.get());
    g_delivering = false;
}
