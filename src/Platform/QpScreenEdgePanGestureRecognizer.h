#pragma once
#include "QpGestureRecognizerDelegate.h"
#include "QpWeakDelegate.h"
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>

class QMouseEvent;
class QWidget;

// A drag that starts at the left edge of a view and moves to the right, as a finger swipes a
// screen back. It watches the mouse events of everything inside its view (the innermost view
// with a recognizer of its own takes a press) and reports the horizontal translation.
//
// A press in the edge strip is held back from the widget under it until the drag is decided:
// a drag that begins is never seen by that widget; a tap, or a drag that goes another way or is
// refused, reaches it as if nothing had watched (the press is delivered late). Presses while the
// recognizer is disabled or its owner cannot begin pass straight through.
class QpScreenEdgePanGestureRecognizer : public QObject {
    Q_OBJECT
public:
    static constexpr int kEdgeWidth = 20;       // the strip at the left edge where a drag may start
    static constexpr int kStartDistance = 10;   // how far the finger moves before the drag is decided

    // `canBegin` is the owner's own condition (for a navigation stack: a screen to go back to).
    QpScreenEdgePanGestureRecognizer(QWidget* view, std::function<bool()> canBegin);
    ~QpScreenEdgePanGestureRecognizer() override;

    QWidget* view() const { return m_view; }
    bool isEnabled() const { return m_enabled; }
    // Switching off during a drag cancels it.
    void setEnabled(bool enabled);
    QpGestureRecognizerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpGestureRecognizerDelegate* delegate) { m_delegate.set(delegate); }
    // Between began() and ended() or cancelled().
    bool isActive() const { return m_state == State::Began; }

Q_SIGNALS:
    void began();
    void changed(qreal translationX);
    void ended(qreal translationX);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Pending, Began, Failed };
    bool pressed(QWidget* receiver, QMouseEvent* event);
    bool moved(QMouseEvent* event);
    bool released(QMouseEvent* event);
    bool claims(QWidget* receiver, const QPointF& globalPosition) const;
    bool mayBegin();
    void fail();

    QWidget* m_view;
    std::function<bool()> m_canBegin;
    QpWeakDelegate<QpGestureRecognizerDelegate> m_delegate;
    bool m_enabled = true;
    State m_state = State::Idle;
    QPointF m_start;
    QPointer<QWidget> m_receiver;
    std::unique_ptr<QMouseEvent> m_heldPress;
};
