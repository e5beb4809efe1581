#pragma once
#include <QObject>
#include <QRect>
#include <functional>

class QWidget;

// View animations. Steps follow QpClock, so a test with the manual clock moves an animation by
// advancing time; setInstant(true) makes every animation finish at once.
class QpAnimation {
public:
    static bool isInstant();
    static void setInstant(bool instant);

    // Calls `step` with the progress (0..1] on each frame and `completion(true)` at the end.
    // When `context` is destroyed the animation stops silently. Instant: step(1) and completion now.
    static void animate(qint64 durationMs, QObject* context, std::function<void(qreal progress)> step,
                        std::function<void(bool finished)> completion = {});
    // Applies `changes` at once and calls `completion` when the duration has passed.
    static void perform(qint64 durationMs, QObject* context, const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = {});
    // Moves and resizes a widget to `target` over the duration.
    static void animateGeometry(QWidget* widget, const QRect& target, qint64 durationMs,
                                std::function<void(bool finished)> completion = {});
    static constexpr qint64 kFrameMs = 16;
    static constexpr qint64 kDefaultDurationMs = 250;
};
