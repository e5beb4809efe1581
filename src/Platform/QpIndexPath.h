/*
 * A row identified by its section and its row, with item() as another name for the row. Paths
 * compare equal field by field and hash both fields, so they can serve as QHash keys and travel in
 * QVariant.
 */
#pragma once
#include <QHashFunctions>
#include <QMetaType>

// A row (or item) in a section of a table or collection view.
struct QpIndexPath {
    int section = 0;
    int row = 0;

    constexpr QpIndexPath() = default;
    constexpr QpIndexPath(int s, int r) : section(s), row(r) {}
    int item() const { return row; }

    friend constexpr bool operator==(const QpIndexPath& a, const QpIndexPath& b) {
        return a.section == b.section && a.row == b.row;
    }
    friend constexpr bool operator!=(const QpIndexPath& a, const QpIndexPath& b) { return !(a == b); }
    // Section decides first: (0, 9) sorts before (1, 0).
    friend constexpr bool operator<(const QpIndexPath& a, const QpIndexPath& b) {
        return a.section != b.section ? a.section < b.section : a.row < b.row;
    }
    friend size_t qHash(const QpIndexPath& p, size_t seed = 0) { return qHashMulti(seed, p.section, p.row); }
};
Q_DECLARE_METATYPE(QpIndexPath)
