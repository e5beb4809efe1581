/*
 * Places a container's child widgets from linear constraints on their edges, centres and sizes,
 * solved with a small elimination solver. solve() ranks the equations: given container sizes,
 * required rules, strong soft rules, each view's size hint, weaker rules, then the current
 * geometries as a fallback. An earlier equation therefore wins over any later one it contradicts.
 * setGeometry() applies the frames; sizeHint() and heightForWidth() read only the derived
 * container size, the latter cached per width until invalidate().
 */
#include "QpConstraintLayout.h"
#include <QSet>
#include <QVector>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

using A = QpLayoutAttribute;

// Linear equations solved one at a time in priority order; an equation that contradicts the
// ones before it is left out.
class Solver {
public:
    explicit Solver(int vars) : m_vars(vars), m_values(vars, 0.0) {}

    // Reduces the new equation by every row. If a coefficient above 1e-9 remains, it normalises on
    // the largest one and removes that variable from the older rows, keeping all rows fully
    // reduced. With x = 5 stored, x + w = 15 becomes w = 10, while x = 7 reduces to 0 = 2 and
    // returns false without changing anything.
    bool add(QVector<double> c, double rhs) {
        for (const Row& row : m_rows) {
            const double f = c[row.pivot];
            if (f == 0) continue;
            for (int j = 0; j < m_vars; ++j) c[j] -= f * row.c[j];
            rhs -= f * row.rhs;
        }
        int pivot = -1;
        double best = 1e-9;
        for (int j = 0; j < m_vars; ++j)
            if (std::abs(c[j]) > best) {
                best = std::abs(c[j]);
                pivot = j;
            }
        if (pivot < 0) return std::abs(rhs) < 1e-6;   // nothing new: fine when consistent
        const double p = c[pivot];
        for (double& v : c) v /= p;
        rhs /= p;
        c[pivot] = 1;
        for (Row& row : m_rows) {
            const double f = row.c[pivot];
            if (f == 0) continue;
            for (int j = 0; j < m_vars; ++j) row.c[j] -= f * c[j];
            row.rhs -= f * rhs;
            row.c[pivot] = 0;
        }
        m_rows.append(Row{std::move(c), rhs, pivot});
        return true;
    }
    bool determined(int var) const {
        return std::any_of(m_rows.begin(), m_rows.end(), [var](const Row& r) { return r.pivot == var; });
    }
    double value(int var) const {
        for (const Row& r : m_rows)
            if (r.pivot == var) return r.rhs;
        return 0;
    }

private:
    struct Row {
        QVector<double> c;
        double rhs;
        int pivot;
    };
    int m_vars;
    QVector<Row> m_rows;
    QVector<double> m_values;
};

}  // namespace

QpConstraintLayout::QpConstraintLayout(QWidget* container) : QLayout(container) {
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

QpConstraintLayout::~QpConstraintLayout() = default;

QpConstraintLayout* QpConstraintLayout::of(QWidget* container, bool create) {
    if (!container) return nullptr;
    // A container with another kind of layout yields nullptr, even with create.
    if (QLayout* existing = container->layout()) return qobject_cast<QpConstraintLayout*>(existing);
    return create ? new QpConstraintLayout(container) : nullptr;
}

QList<QpLayoutConstraint::Ptr> QpConstraintLayout::constraints() const {
    return QpLayoutConstraint::constraintsOf(parentWidget());
}

// Items handed to the layout are deleted at once; only the constraints place widgets.
void QpConstraintLayout::addItem(QLayoutItem* item) { delete item; }

void QpConstraintLayout::invalidate() {
    // Heights depend on the rules and hints, so any invalidation drops them.
    m_heightCache.clear();
    QLayout::invalidate();
}

QHash<QWidget*, QRectF> QpConstraintLayout::solve(std::optional<qreal> width, std::optional<qreal> height,
                                                  QSizeF* containerSize) const {
    QWidget* host = parentWidget();
    const QList<QpLayoutConstraint::Ptr> rules = constraints();
    // Variables: the container's width and height, then x, y, w, h of every child in the rules.
    QList<QWidget*> items;
    QHash<QWidget*, int> index;
    for (const auto& c : rules)
        for (QWidget* w : {c->firstItem(), c->secondItem()})
            if (w && w != host && !index.contains(w)) {
                index.insert(w, int(items.size()));
                items.append(w);
            }
    // With two children, n is 10: container width 0, height 1, first child 2 to 5, second child 6
    // to 9.
    const int n = 2 + 4 * int(items.size());
    Solver solver(n);

    // attribute -> (coefficients, constant)
    auto expr = [&](QWidget* w, A a, QVector<double>& c, double factor, double& constant) {
        if (w == host) {
            switch (a) {
            case A::Right: case A::Trailing: case A::Width: c[0] += factor; break;
            case A::Bottom: case A::Height: c[1] += factor; break;
            case A::CenterX: c[0] += factor / 2; break;
            case A::CenterY: c[1] += factor / 2; break;
            default: break;   // left and top are 0 in the container's own coordinates
            }
            return;
        }
        const int b = 2 + 4 * index.value(w);
        switch (a) {
        case A::Left: case A::Leading: c[b] += factor; break;
        case A::Top: c[b + 1] += factor; break;
        case A::Right: case A::Trailing: c[b] += factor; c[b + 2] += factor; break;
        case A::Bottom: c[b + 1] += factor; c[b + 3] += factor; break;
        case A::Width: c[b + 2] += factor; break;
        case A::Height: c[b + 3] += factor; break;
        case A::CenterX: c[b] += factor; c[b + 2] += factor / 2; break;
        case A::CenterY: c[b + 1] += factor; c[b + 3] += factor / 2; break;
        default: break;
        }
        Q_UNUSED(constant);
    };
    // A rule reads first - multiplier * second = constant; a.Left = b.Right + 8 becomes x_a - x_b
    // - w_b = 8.
    auto addRule = [&](const QpLayoutConstraint::Ptr& r) {
        QVector<double> c(n, 0.0);
        double k = 0;
        expr(r->firstItem(), r->firstAttribute(), c, 1, k);
        if (r->secondItem()) expr(r->secondItem(), r->secondAttribute(), c, -r->multiplier(), k);
        return solver.add(c, r->constant());
    };
    auto addValue = [&](int var, double value) {
        QVector<double> c(n, 0.0);
        c[var] = 1;
        return solver.add(c, value);
    };

    // Given container sizes go in first, so no rule can move them.
    if (width) addValue(0, *width);
    if (height) addValue(1, *height);
    QList<QpLayoutConstraint::Ptr> soft;
    for (const auto& r : rules) {
        // Required rules come before all soft ones; a required rule contradicting an earlier one
        // is dropped like any other.
        if (r->priority() >= QpLayoutConstraint::kRequired) addRule(r);
        else soft.append(r);
    }
    // Stable, so rules of equal priority keep their declaration order.
    std::stable_sort(soft.begin(), soft.end(), [](const auto& a, const auto& b) { return a->priority() > b->priority(); });
    // Weaker rules above the views' own sizes, then the sizes, then the rest.
    int k = 0;
    for (; k < soft.size() && soft.at(k)->priority() > QpLayoutConstraint::kIntrinsic; ++k) addRule(soft.at(k));
    for (int i = 0; i < items.size(); ++i) {
        QWidget* w = items.at(i);
        QSize hint = w->sizeHint();
        // The hint is clamped to the minimum and maximum sizes; a negative component adds no
        // equation.
        if (hint.isValid()) hint = hint.expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
        if (hint.width() >= 0) addValue(2 + 4 * i + 2, hint.width());
        if (hint.height() >= 0) addValue(2 + 4 * i + 3, hint.height());
    }
    for (; k < soft.size(); ++k) addRule(soft.at(k));
    // A container size still free after all rules becomes 0, so sizeHint() reports only what the
    // rules force.
    if (!width) addValue(0, 0);
    if (!height) addValue(1, 0);
    // Views that only serve as anchors keep their frames first, so that the views placed
    // against them follow them rather than the other way round.
    QList<int> order;
    QSet<QWidget*> placed;
    for (const auto& r : rules) placed.insert(r->firstItem());
    for (int i = 0; i < items.size(); ++i)
        if (!placed.contains(items.at(i))) order.append(i);
    for (int i = 0; i < items.size(); ++i)
        if (placed.contains(items.at(i))) order.append(i);
    // Current geometry fills whatever the rules left free, so a view whose rules leave its
    // position open keeps its current position.
    for (int i : order) {
        const QRect g = items.at(i)->geometry();
        addValue(2 + 4 * i, g.x());
        addValue(2 + 4 * i + 1, g.y());
        addValue(2 + 4 * i + 2, g.width());
        addValue(2 + 4 * i + 3, g.height());
    }
    QHash<QWidget*, QRectF> out;
    for (int i = 0; i < items.size(); ++i) {
        // Constrained widgets that are not direct children are solved for but not placed.
        if (items.at(i)->parentWidget() != host) continue;
        const int b = 2 + 4 * i;
        out.insert(items.at(i), QRectF(solver.value(b), solver.value(b + 1), qMax(0.0, solver.value(b + 2)),
                                       qMax(0.0, solver.value(b + 3))));
    }
    if (containerSize) *containerSize = QSizeF(qMax(0.0, solver.value(0)), qMax(0.0, solver.value(1)));
    return out;
}

void QpConstraintLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const auto frames = solve(qreal(rect.width()), qreal(rect.height()));
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        const QRectF& f = it.value();
        const int x = qRound(f.x()), y = qRound(f.y());
        // Edges are rounded and the width is taken between them, so neighbours sharing an edge
        // stay flush. x 10.5 and width 20.3 give x 11 and width qRound(30.8) - 11 = 20, offset by
        // the layout's origin.
        it.key()->setGeometry(rect.x() + x, rect.y() + y, qMax(0, qRound(f.right()) - x), qMax(0, qRound(f.bottom()) - y));
    }
}

QSize QpConstraintLayout::sizeHint() const {
    QSizeF size;
    // No size is fixed, so the container size comes from the rules alone.
    solve(std::nullopt, std::nullopt, &size);
    return QSize(qCeil(size.width()), qCeil(size.height()));
}

int QpConstraintLayout::heightForWidth(int width) const {
    auto it = m_heightCache.constFind(width);
    if (it != m_heightCache.constEnd()) return *it;
    QSizeF size;
    solve(qreal(width), std::nullopt, &size);
    // The 1e-6 keeps float error just above a whole number from rounding up: 120.0000001 gives
    // 120.
    const int h = qCeil(size.height() - 1e-6);
    m_heightCache.insert(width, h);
    return h;
}
