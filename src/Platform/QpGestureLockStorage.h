#pragma once
#include <QString>

// Where a gesture-lock view keeps the drawings it is given: the first drawing while a new pattern is
// set, and the confirmed pattern. A drawing is the points' numbers (1 to 9) in drawing order. The
// storage decides how a drawing is kept; the view only asks whether one matches.
class QpGestureLockStorage {
public:
    virtual ~QpGestureLockStorage() = default;

    virtual bool hasFirst() const = 0;
    virtual void setFirst(const QString& drawing) = 0;
    virtual bool matchesFirst(const QString& drawing) const = 0;
    virtual void setFinal(const QString& drawing) = 0;
    virtual bool matchesFinal(const QString& drawing) const = 0;
};
