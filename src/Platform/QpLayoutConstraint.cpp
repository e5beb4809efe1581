/*
 * Builds linear layout rules, files each active one with the view that lays both items out, and
 * tells that view's constraint layout to compute again. make fills a rule's fields and activates
 * it. activate finds the host, appends the rule to the host's store and makes sure the host has a
 * layout. deactivate and setConstant drop or change the rule and invalidate that layout.
 * constraintsOf and constraintsOn read the stores back and leave out rules whose views are gone.
 */
#include "QpLayoutConstraint.h"
#include "QpConstraintLayout.h"

namespace {
constexpr const char* kStoreName = "qpConstraintStore";

// The rules a container keeps alive, whatever lays it out.
class ConstraintStore : public QObject {
public:
    // The store is a child of its container and is found again by object name. It is deleted with
    // the container, which releases its shares of the rules.
    explicit ConstraintStore(QWidget* container) : QObject(container) { setObjectName(QLatin1String(kStoreName)); }
    QList<QpLayoutConstraint::Ptr> list;
};

// With create false, a container that never had a rule gives nullptr.
ConstraintStore* storeOf(QWidget* container, bool create) {
    if (!container) return nullptr;
    auto* store = static_cast<ConstraintStore*>(
        container->findChild<QObject*>(QLatin1String(kStoreName), Qt::FindDirectChildrenOnly));
    if (!store && create) store = new ConstraintStore(container);
    return store;
}

// This only invalidates, so the layout computes on its next pass; a host without a constraint
// layout is left alone.
void relayout(QWidget* container) {
    if (auto* layout = QpConstraintLayout::of(container, false)) layout->invalidate();
}
}

QpLayoutConstraint::Ptr QpLayoutConstraint::make(QWidget* item, QpLayoutAttribute attribute, QWidget* other,
                                                 QpLayoutAttribute otherAttribute, qreal multiplier, qreal constant,
                                                 int priority) {
    // The rule is owned by a shared pointer before activate runs, because activate needs
    // shared_from_this.
    Ptr c(new QpLayoutConstraint);
    c->m_first = item;
    c->m_firstAttr = attribute;
    c->m_second = other;
    // Without a second view the second attribute is forced to NotAnAttribute, which constraintsOf
    // reads as a constant rule rather than one whose view is gone.
    c->m_secondAttr = other ? otherAttribute : QpLayoutAttribute::NotAnAttribute;
    c->m_multiplier = multiplier;
    c->m_constant = constant;
    c->m_priority = priority;
    c->activate();
    return c;
}

QpLayoutConstraint::Ptr QpLayoutConstraint::make(QWidget* item, QpLayoutAttribute attribute, qreal constant, int priority) {
    return make(item, attribute, nullptr, QpLayoutAttribute::NotAnAttribute, 1, constant, priority);
}

QList<QpLayoutConstraint::Ptr> QpLayoutConstraint::edges(QWidget* item, QWidget* other, const QpEdgeInsets& insets) {
    using A = QpLayoutAttribute;
    // Bottom and right constants are negated so that each inset moves its edge inward: an inset of
    // 8 gives item.right = other.right − 8.
    return {make(item, A::Top, other, A::Top, 1, insets.top), make(item, A::Left, other, A::Left, 1, insets.left),
            make(item, A::Bottom, other, A::Bottom, 1, -insets.bottom),
            make(item, A::Right, other, A::Right, 1, -insets.right)};
}

void QpLayoutConstraint::activate() {
    if (!m_first || m_firstAttr == QpLayoutAttribute::NotAnAttribute) return;
    // The rule lives with the view that lays out both items: the parent of the first item, or
    // the first item itself when the second is one of its children.
    QWidget* host = (m_second && m_second->parentWidget() == m_first) ? m_first.data() : m_first->parentWidget();
    // A view without a parent has no host: the rule stays inactive and is kept nowhere.
    if (!host) return;
    if (m_second && m_second != host && m_second->parentWidget() != host) {
        qWarning("QpLayoutConstraint: the views are neither siblings nor parent and child");
        return;
    }
    m_host = host;
    m_active = true;
    // The store holds a shared pointer, so an active rule lives on after the caller's copies until
    // it is deactivated or its host is destroyed.
    storeOf(host, true)->list.append(shared_from_this());
    QpConstraintLayout::of(host, true);
    relayout(host);
}

void QpLayoutConstraint::deactivate() {
    if (!m_active) return;
    m_active = false;
    if (ConstraintStore* store = storeOf(m_host, false)) {
        store->list.removeIf([this](const Ptr& p) { return p.get() == this; });
        relayout(m_host);
    }
}

void QpLayoutConstraint::setConstant(qreal constant) {
    // Adding 1 to both sides lets values near zero compare: 0 and 1e-13 count as equal and change
    // nothing.
    if (qFuzzyCompare(1 + constant, 1 + m_constant)) return;
    m_constant = constant;
    if (m_active) relayout(m_host);
}

QList<QpLayoutConstraint::Ptr> QpLayoutConstraint::constraintsOf(QWidget* container) {
    ConstraintStore* store = storeOf(container, false);
    if (!store) return {};
    QList<Ptr> out;
    for (const Ptr& c : store->list)
        if (c->m_first && (!c->m_second.isNull() || c->m_secondAttr == QpLayoutAttribute::NotAnAttribute)) out.append(c);
    return out;
}

QList<QpLayoutConstraint::Ptr> QpLayoutConstraint::constraintsOn(QWidget* item, QpLayoutAttribute attribute) {
    QList<Ptr> out;
    if (!item) return out;
    auto collect = [&](QWidget* host) {
        for (const Ptr& c : constraintsOf(host))
            if (c->m_first == item && (attribute == QpLayoutAttribute::NotAnAttribute || c->m_firstAttr == attribute))
                out.append(c);
    };
    // Rules on the item are kept by its parent, or by the item itself when they tie it to its own
    // children, so both are searched.
    collect(item->parentWidget());
    collect(item);
    return out;
}

void QpLayoutConstraint::layoutIfNeeded(QWidget* container) {
    if (auto* layout = QpConstraintLayout::of(container, false)) {
        // Invalidating first makes activate compute the layout again even when nothing was marked
        // as changed.
        layout->invalidate();
        layout->activate();
    }
}
