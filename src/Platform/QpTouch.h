#pragma once
#include <QPointF>

class QMouseEvent;
class QObject;
class QWidget;

// What a finger on the screen means: the one rule that tells a tap from a drag. A press that moved
// further than the drag threshold, or whose movement a scroll view took, is a drag and never a tap,
// whatever widget sees its release. Every tap that is detected from a release asks isTap().
namespace QpTouch {
// How far a press may move and still be a tap.
inline constexpr qreal kDragThreshold = 4.0;

// True when `release` ends a press that stayed within the drag threshold and that no scroll view took.
// A release without a press this rule saw (sent from code) counts as a tap when it is not a drag itself.
bool isTap(const QMouseEvent* release);
// True while (and after, until the next press) the current press has moved beyond the threshold.
bool pressMoved();
// True when a scroll view took the current press as its drag.
bool pressTaken();
// Where the current press went down, in global coordinates.
QPointF pressGlobalPosition();

// A widget that follows a finger itself in every direction (a map, an index bar) keeps its drags: no
// scroll view around it takes them.
inline constexpr char kOwnsDragsProperty[] = "qpOwnsDrags";
void setOwnsDrags(QWidget* widget, bool owns = true);
bool ownsDrags(const QWidget* widget);

// Marks the current press as a scroll view's drag (the scroll views call it).
void markTaken();
// Installs the watcher of presses on the application (idempotent; the scroll views and isTap() call it).
void ensureWatching();
}  // namespace QpTouch
