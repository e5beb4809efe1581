#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include "QpEdgeInsets.h"

enum class QpLayoutAttribute { NotAnAttribute, Left, Right, Top, Bottom, Leading, Trailing, Width, Height, CenterX, CenterY };

// One linear rule between two views (or a view and a constant):
//   first.attribute = second.secondAttribute × multiplier + constant
// Views are tied to their parent or to siblings; the parent lays its children out by all its
// rules (QpConstraintLayout): required rules first, then weaker ones by priority, then each view's
// own size (its size hint, at priority 250), then its current frame. A kept rule can change its
// constant later, which lays the views out again.
class QpLayoutConstraint : public std::enable_shared_from_this<QpLayoutConstraint> {
public:
    using Ptr = std::shared_ptr<QpLayoutConstraint>;
    static constexpr int kRequired = 1000;
    static constexpr int kIntrinsic = 250;

    // Makes and activates a rule. `other` may be nullptr for a size equal to the constant.
    static Ptr make(QWidget* item, QpLayoutAttribute attribute, QWidget* other, QpLayoutAttribute otherAttribute,
                    qreal multiplier = 1, qreal constant = 0, int priority = kRequired);
    static Ptr make(QWidget* item, QpLayoutAttribute attribute, qreal constant, int priority = kRequired);
    // All four edges equal to the other view's, inset.
    static QList<Ptr> edges(QWidget* item, QWidget* other, const QpEdgeInsets& insets = {});

    // The rules kept by the view that lays out `container`'s children.
    static QList<Ptr> constraintsOf(QWidget* container);
    // Rules whose first item is `item`.
    static QList<Ptr> constraintsOn(QWidget* item, QpLayoutAttribute attribute = QpLayoutAttribute::NotAnAttribute);
    // Lays `container`'s children out now.
    static void layoutIfNeeded(QWidget* container);

    QWidget* firstItem() const { return m_first; }
    QpLayoutAttribute firstAttribute() const { return m_firstAttr; }
    QWidget* secondItem() const { return m_second; }
    QpLayoutAttribute secondAttribute() const { return m_secondAttr; }
    qreal multiplier() const { return m_multiplier; }
    qreal constant() const { return m_constant; }
    void setConstant(qreal constant);
    int priority() const { return m_priority; }
    bool isActive() const { return m_active; }
    void deactivate();
    QWidget* host() const { return m_host; }

private:
    friend class QpConstraintLayout;
    QpLayoutConstraint() = default;
    void activate();
    QPointer<QWidget> m_first, m_second, m_host;
    QpLayoutAttribute m_firstAttr = QpLayoutAttribute::NotAnAttribute;
    QpLayoutAttribute m_secondAttr = QpLayoutAttribute::NotAnAttribute;
    qreal m_multiplier = 1;
    qreal m_constant = 0;
    int m_priority = kRequired;
    bool m_active = false;
};
