#pragma once
#include <QString>
#include <limits>
#include <optional>

// A property animation added to a view under a key: from a value (the current one when not
// given) to a value over a duration, repeated repeatCount times (infinity: without end).
struct QpBasicAnimation {
    enum class Timing { Linear, EaseInEaseOut };
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    QString keyPath;   // "transform.rotation.z" (radians)
    std::optional<double> fromValue;
    double toValue = 0;
    qint64 durationMs = 250;
    bool autoreverses = false;
    double repeatCount = 1;
    Timing timing = Timing::Linear;
};
