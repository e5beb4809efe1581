/*
 * Plain value type holding four insets, with tolerant equality and a helper that shrinks a
 * rectangle by them.
 */
#pragma once
#include <QMarginsF>
#include <QRectF>

// Insets in points (top, left, bottom, right), as scroll views and layouts use them.
struct QpEdgeInsets {
    qreal top = 0;
    qreal left = 0;
    qreal bottom = 0;
    qreal right = 0;

    constexpr QpEdgeInsets() = default;
    constexpr QpEdgeInsets(qreal t, qreal l, qreal b, qreal r) : top(t), left(l), bottom(b), right(r) {}

    bool operator==(const QpEdgeInsets& o) const {
        // One is added because qFuzzyCompare fails near zero; this way 0 and 1e-13 compare equal.
        return qFuzzyCompare(1 + top, 1 + o.top) && qFuzzyCompare(1 + left, 1 + o.left) &&
               qFuzzyCompare(1 + bottom, 1 + o.bottom) && qFuzzyCompare(1 + right, 1 + o.right);
    }
    bool operator!=(const QpEdgeInsets& o) const { return !(*this == o); }
    // An inset of 10 on every side turns (0, 0, 100, 50) into (10, 10, 80, 30).
    QRectF inset(const QRectF& r) const { return r.adjusted(left, top, -right, -bottom); }
};
