#pragma once
#include <QtGlobal>

// A row of a column of the sort bar's drop-down list (the bar has one list, column 0).
struct TopIndexPath {
    qint64 column = 0;
    qint64 row = 0;

    constexpr TopIndexPath() = default;
    constexpr TopIndexPath(qint64 c, qint64 r) : column(c), row(r) {}
    static constexpr TopIndexPath twIndexPathWithColumn(qint64 column, qint64 row) { return TopIndexPath(column, row); }

    friend constexpr bool operator==(const TopIndexPath& a, const TopIndexPath& b) {
        return a.column == b.column && a.row == b.row;
    }
    friend constexpr bool operator!=(const TopIndexPath& a, const TopIndexPath& b) { return !(a == b); }
};
