/*
 * Runs time-based animations on QpTimer frames, measuring progress with QpClock so a manual clock
 * can drive them. A global instant flag, and any duration of zero or less, run the step and
 * completion synchronously instead. Each animation's timer is a child of the context object, so
 * destroying the context ends the animation without calling completion. perform and
 * animateGeometry are built on the same rules.
 */
#include "QpAnimation.h"
#include "QpClock.h"
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {
// A single process-wide flag shared by every animation.
bool& instantRef() { static bool v = false; return v; }
}

bool QpAnimation::isInstant() { return instantRef(); }
void QpAnimation::setInstant(bool instant) { instantRef() = instant; }

void QpAnimation::animate(qint64 durationMs, QObject* context, std::function<void(qreal)> step,
                          std::function<void(bool)> completion) {
    if (isInstant() || durationMs <= 0) {
        // Instant runs still call step(1.0) before completion(true), so the final state is always
        // applied.
        if (step) step(1.0);
        if (completion) completion(true);
        return;
    }
    // Without a context the timer belongs to the application and runs until it finishes.
    QObject* owner = context ? context : QCoreApplication::instance();
    auto* timer = new QpTimer(owner);
    const qint64 start = QpClock::nowMs();
    QObject::connect(timer, &QpTimer::timeout, timer, [timer, start, durationMs, step, completion]() {
        // Progress is the share of elapsed time, clamped to 0..1; for example a 250 ms animation
        // started at 1000 reads 0.5 at 1125. A late frame jumps straight to 1.
        const qreal t = qBound<qreal>(0.0, qreal(QpClock::nowMs() - start) / qreal(durationMs), 1.0);
        QPointer<QpTimer> alive(timer);
        if (step) step(t);
        if (!alive) return;   // the step destroyed the context, and the timer with it
        if (t >= 1.0) {
            timer->stop();
            // deleteLater instead of delete, because this lambda is running inside the timer's own
            // timeout.
            timer->deleteLater();
            if (completion) completion(true);
        }
    });
    timer->start(kFrameMs, true);
}

void QpAnimation::perform(qint64 durationMs, QObject* context, const std::function<void()>& changes,
                          std::function<void(bool)> completion) {
    if (changes) changes();
    if (!completion) return;
    if (isInstant() || durationMs <= 0) {
        completion(true);
        return;
    }
    // Only the completion waits; it is tied to context, so it is dropped if context is destroyed
    // first.
    QpDispatch::after(durationMs, context, [completion]() { completion(true); });
}

void QpAnimation::animateGeometry(QWidget* widget, const QRect& target, qint64 durationMs,
                                  std::function<void(bool)> completion) {
    if (!widget) return;
    const QRect from = widget->geometry();
    QPointer<QWidget> guard(widget);
    // Both the step and the timer are tied to the widget; the guard covers a widget deleted during
    // the animation.
    animate(durationMs, widget, [guard, from, target](qreal t) {
        if (!guard) return;
        // Each edge value is rounded separately; moving x from 0 to 100 puts it at 25 for t =
        // 0.25.
        auto lerp = [t](int a, int b) { return a + qRound((b - a) * t); };
        guard->setGeometry(lerp(from.x(), target.x()), lerp(from.y(), target.y()),
                           lerp(from.width(), target.width()), lerp(from.height(), target.height()));
    }, std::move(completion));
}
