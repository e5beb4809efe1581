/*
 * Scrolls a child content widget by moving it to minus the content offset, and turns presses,
 * moves, releases and wheel turns into offset changes reported through didScroll and the delegate.
 * A drag goes through beginDrag, dragTo and endDrag, fed either by the view's own mouse events or,
 * when an application-wide router hands the drag to an enclosing view, by handedMove and
 * handedRelease. The counter m_animation is bumped by every new offset, drag or settle, and each
 * animation keeps the value it started with, so a stale one stops applying frames. Scroll
 * indicators are painted only while dragging or settling.
 */
#include "QpScrollView.h"
#include "QpSystemStyle.h"
#include "QpAnimation.h"
#include "QpKeyboard.h"
#include "QpTouch.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Length of every settle and animated scroll, in milliseconds.
constexpr qint64 kSettleMs = 300;

// Strictly more than the threshold on either axis counts; a move of exactly the threshold does
// not.
bool beyondThreshold(const QPointF& delta) {
    return std::abs(delta.x()) > QpTouch::kDragThreshold || std::abs(delta.y()) > QpTouch::kDragThreshold;
}

// Whether the content is larger than the view along `orientation` (more than a bounce).
bool scrollsAlong(const QpScrollView* view, Qt::Orientation orientation) {
    const QpEdgeInsets inset = view->contentInset();
    // Unlike canScrollVertically, this ignores alwaysBounce, so a view that only bounces does not
    // count. For example, content 500 high with insets 10 and 10 in a view 520 high gives 520 >
    // 520, which is false.
    if (orientation == Qt::Vertical) return view->contentSize().height() + inset.top + inset.bottom > view->height();
    return view->contentSize().width() + inset.left + inset.right > view->width();
}

Qt::Orientation dominantAxis(const QPointF& delta) {
    // Ties go to vertical, so a delta of (5, -5) is vertical.
    return std::abs(delta.y()) >= std::abs(delta.x()) ? Qt::Vertical : Qt::Horizontal;
}
}  // namespace

// Sees every press's moves before the widget that holds the press. At the first move beyond the drag
// threshold it picks the drag's axis and the nearest scroll view, from the pressed widget up, that can
// scroll along it. When that is an enclosing view (the pressed widget is a button, a picture or a
// scroll view of the other direction), the enclosing view takes the drag: it gets the moves and the
// release's position, and the pressed widget gets only the release, which is no tap.
class QpScrollDragRouter : public QObject {
public:
    using QObject::QObject;

    static void ensureInstalled() {
        // Only one router exists per application; the QPointer lets a new one be made if the one
        // owned by an earlier application was destroyed.
        static QPointer<QpScrollDragRouter> router;
        auto* app = QCoreApplication::instance();
        if (router || !app) return;
        QpTouch::ensureWatching();   // installed first, so the router runs before it and after its press
        router = new QpScrollDragRouter(app);
        app->installEventFilter(router);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Only a left press resets the decision, so another button pressed during a drag
            // leaves the route alone.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_decided = false;
                m_route.clear();
            }
            return false;
        case QEvent::MouseMove: return move(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_route) {
                // The route is copied and cleared before the hand-over, so the router is idle
                // again for the next press whatever the release's listeners do.
                QPointer<QpScrollView> route = m_route;
                m_route.clear();
                route->handedRelease(static_cast<QMouseEvent*>(event)->globalPosition());
            }
            // The release still goes on to the pressed widget.
            return false;
        default: return false;
        }
    }

private:
    bool move(QObject* watched, QMouseEvent* e) {
        auto* pressed = qobject_cast<QWidget*>(watched);
        if (!pressed) return false;   // the window's own copy of the event: the widget's copy follows
        // Moves with the left button up are left alone.
        if (!(e->buttons() & Qt::LeftButton)) return false;
        // Once routed, every later move goes to the taker and is swallowed, so the pressed widget
        // never sees it.
        if (m_route) {
            m_route->handedMove(e->globalPosition());
            return true;
        }
        // The decision is made once per press: after a move past the threshold found no taker, the
        // pressed widget keeps all remaining moves.
        if (m_decided) return false;
        // Travel is measured from the press position recorded by QpTouch, not from the previous
        // move.
        const QPointF delta = e->globalPosition() - QpTouch::pressGlobalPosition();
        if (!beyondThreshold(delta)) return false;
        m_decided = true;
        const Qt::Orientation axis = dominantAxis(delta);
        // The nearest view that really scrolls along the axis; a view whose content fits and that only
        // bounces (a fixed-height table) takes the drag only when no view around it scrolls.
        QpScrollView* taker = nullptr;
        QpScrollView* bouncer = nullptr;
        for (QWidget* w = pressed; w; w = w->parentWidget()) {
            // When QpTouch::ownsDrags is true for the pressed widget or any ancestor reached
            // before a taker, no view takes the drag.
            if (QpTouch::ownsDrags(w)) return false;
            auto* view = qobject_cast<QpScrollView*>(w);
            if (view && view->usesDrag(axis)) {
                if (scrollsAlong(view, axis)) {
                    taker = view;
                    break;
                }
                // Only the innermost bouncing view is kept as the fallback.
                if (!bouncer) bouncer = view;
            }
            // The walk stops at the top-level window, so a scroll view in a parent window never
            // takes the drag.
            if (w->isWindow()) break;
        }
        if (!taker) taker = bouncer;
        // When the chosen view is the pressed widget itself, its own mouse handlers run the drag,
        // so routing only happens for an enclosing view.
        if (!taker || taker == pressed) return false;
        QpTouch::markTaken();
        // The button is lifted out of its down state, so it no longer shows as pressed and the
        // later release does not end a click on it.
        if (auto* button = qobject_cast<QAbstractButton*>(pressed)) button->setDown(false);
        if (auto* inner = qobject_cast<QpScrollView*>(pressed)) inner->cancelPress();
        m_route = taker;
        taker->beginHandedDrag(QpTouch::pressGlobalPosition(), axis);
        // beginHandedDrag notifies the delegate and listeners, which may delete the taker, and the
        // QPointer check catches that; the first move is applied at once so the content catches up
        // with the finger.
        if (m_route) m_route->handedMove(e->globalPosition());
        return true;
    }

    QPointer<QpScrollView> m_route;
    bool m_decided = false;
};

QpScrollView::QpScrollView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    m_content = new QWidget(this);
    m_content->setObjectName(u"qpScrollContent"_s);
    // The content starts with no size until setContentSize gives it one.
    m_content->setGeometry(0, 0, 0, 0);
    // Every constructor calls this, and ensureInstalled makes only the first call install the
    // router.
    QpScrollDragRouter::ensureInstalled();
}

QColor QpScrollView::backgroundColor() const { return palette().color(QPalette::Window); }

void QpScrollView::setBackgroundColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

// The minimum is minus the leading insets, so a top inset of 64 lets the content rest 64 points
// below the view's top.
QPointF QpScrollView::minimumContentOffset() const { return QPointF(-m_inset.left, -m_inset.top); }

// Example: content 1000 high, top inset 64, bottom inset 0, view 600 high gives a maximum y of 400
// and a minimum of -64. With content only 300 high, the maximum becomes -300 and is raised to -64,
// so the range never inverts.
QPointF QpScrollView::maximumContentOffset() const {
    const QPointF min = minimumContentOffset();
    const qreal maxX = m_contentSize.width() + m_inset.right - width();
    const qreal maxY = m_contentSize.height() + m_inset.bottom - height();
    return QPointF(qMax(min.x(), maxX), qMax(min.y(), maxY));
}

QPointF QpScrollView::clampedOffset(const QPointF& offset) const {
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    return QPointF(qBound(min.x(), offset.x(), max.x()), qBound(min.y(), offset.y(), max.y()));
}

bool QpScrollView::canScrollHorizontally() const {
    // alwaysBounceHorizontal lets a drag move content even when it fits.
    return m_alwaysBounceHorizontal || m_contentSize.width() + m_inset.left + m_inset.right > width();
}

bool QpScrollView::canScrollVertically() const {
    return m_alwaysBounceVertical || m_contentSize.height() + m_inset.top + m_inset.bottom > height();
}

void QpScrollView::applyOffset(const QPointF& offset) {
    m_offset = offset;
    // The content widget moves by whole pixels, while m_offset keeps the fractional value.
    m_content->move(-qRound(offset.x()), -qRound(offset.y()));
    layoutContent();
    update();
    Q_EMIT didScroll();
    // The signal is emitted before the delegate is told.
    if (auto* d = delegate()) d->scrollViewDidScroll(this);
}

void QpScrollView::setContentOffset(const QPointF& offset, bool animated) {
    ++m_animation;   // a new offset ends any running animation
    // When animations are instant, an animated request still reports its end synchronously, so
    // listeners see the same sequence of calls either way.
    if (!animated || QpAnimation::isInstant()) {
        // Setting the offset the view already has emits no didScroll.
        if (offset != m_offset) applyOffset(offset);
        if (animated) {
            Q_EMIT scrollAnimationEnded();
            if (auto* d = delegate()) d->scrollViewDidEndScrollingAnimation(this);
        }
        return;
    }
    const quint64 token = m_animation;
    const QPointF from = m_offset;
    QPointer<QpScrollView> self(this);
    QpAnimation::animate(kSettleMs, this, [self, token, from, offset](qreal t) {
        // A later offset, drag or settle bumps m_animation, and then this closure applies no more
        // frames and skips its end report.
        if (!self || self->m_animation != token) return;
        // Ease-out curve e = 1 - (1 - t)^2: at t = 0.5, three quarters of the distance (e = 0.75)
        // has been covered.
        const qreal e = 1 - (1 - t) * (1 - t);
        self->applyOffset(from + (offset - from) * e);
    }, [self, token](bool) {
        if (!self || self->m_animation != token) return;
        Q_EMIT self->scrollAnimationEnded();
        if (auto* d = self->delegate()) d->scrollViewDidEndScrollingAnimation(self);
    });
}

void QpScrollView::setContentSize(const QSizeF& size) {
    if (size == m_contentSize) return;
    m_contentSize = size;
    // The content widget's size is rounded up to whole pixels and never goes below zero, so 100.2
    // × -5 becomes 101 × 0.
    m_content->resize(qMax(0, qCeil(size.width())), qMax(0, qCeil(size.height())));
    layoutContent();
    update();
    Q_EMIT contentSizeChanged();
}

void QpScrollView::setContentInset(const QpEdgeInsets& inset) {
    // Changing the inset does not move the content, so the offset may lie outside the new range
    // until the next drag or setContentOffset.
    if (inset == m_inset) return;
    m_inset = inset;
    Q_EMIT contentInsetChanged();
}

void QpScrollView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

void QpScrollView::beginDrag() {
    // Bumping the counter stops any animated scroll or settle, so the finger takes over from
    // wherever the content is.
    ++m_animation;
    m_dragging = true;
    m_decelerating = false;
    if (m_dismissMode == KeyboardDismissMode::OnDrag) QpKeyboard::endEditing(this);
    if (auto* d = delegate()) d->scrollViewWillBeginDragging(this);
    Q_EMIT dragBegan();
}

void QpScrollView::dragTo(const QPointF& wanted) {
    QPointF o = wanted;
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    // On an axis that cannot scroll, the offset keeps its current value.
    if (!canScrollHorizontally()) o.setX(m_offset.x());
    if (!canScrollVertically()) o.setY(m_offset.y());
    auto rubber = [this](qreal v, qreal lo, qreal hi) {
        if (!m_bounces) return qBound(lo, v, hi);
        // Example: with a minimum y of -64 and the finger asking for -164, the content goes to -64
        // - 100 / 2 = -114.
        if (v < lo) return lo - (lo - v) / 2;   // past the edge the content follows at half speed
        if (v > hi) return hi + (v - hi) / 2;
        return v;
    };
    o = QPointF(rubber(o.x(), min.x(), max.x()), rubber(o.y(), min.y(), max.y()));
    if (o != m_offset) applyOffset(o);
}

// The release target is the offset clamped to the range; with paging, each scrollable axis snaps
// to a multiple of the view's size along that axis.
QPointF QpScrollView::targetOffsetForRelease(const QPointF& offset, const QPointF& dragDelta) const {
    QPointF target = clampedOffset(offset);
    if (m_paging && width() > 0 && height() > 0) {
        auto page = [](qreal off, qreal start, qreal pageSize, qreal moved) {
            // A drag of more than a fifth of a page goes on to the next page in its direction.
            const qreal startPage = std::round(start / pageSize);
            if (moved < -pageSize / 5) return (startPage + 1) * pageSize;
            if (moved > pageSize / 5) return (startPage - 1) * pageSize;
            return std::round(off / pageSize) * pageSize;
        };
        const QPointF start = offset + dragDelta;   // where the drag began
        if (canScrollHorizontally()) target.setX(page(offset.x(), start.x(), width(), dragDelta.x()));
        if (canScrollVertically()) target.setY(page(offset.y(), start.y(), height(), dragDelta.y()));
        target = clampedOffset(target);
    }
    return target;
}

void QpScrollView::endDrag(const QPointF& dragDelta) {
    m_dragging = false;
    // A release that is already on its target, inside the range and on a page, gets no settle, and
    // the delegate is told decelerate is false.
    const bool decelerate = targetOffsetForRelease(m_offset, dragDelta) != m_offset;
    QPointer<QpScrollView> self(this);
    // The delegate and the signal's listeners may delete the view, so self is checked after each
    // of them.
    if (auto* d = delegate()) d->scrollViewDidEndDragging(this, decelerate);
    if (!self) return;
    Q_EMIT dragEnded(decelerate);
    if (!self || !decelerate) return;
    // Listeners may have changed the insets (a refresh header keeps itself in view): settle
    // against the range as it is now.
    const QPointF target = targetOffsetForRelease(m_offset, dragDelta);
    m_decelerating = true;
    ++m_animation;
    const quint64 token = m_animation;
    const QPointF from = m_offset;
    // The duration is 0 when nothing is left to move, so deceleratingEnded still arrives through
    // the animation's end callback.
    QpAnimation::animate(target == from ? 0 : kSettleMs, this, [self, token, from, target](qreal t) {
        if (!self || self->m_animation != token) return;
        const qreal e = 1 - (1 - t) * (1 - t);
        const QPointF next = from + (target - from) * e;
        if (next != self->m_offset) self->applyOffset(next);
    }, [self, token](bool) {
        // The same token check: a drag begun during the settle has already cleared m_decelerating
        // in beginDrag.
        if (!self || self->m_animation != token) return;
        self->m_decelerating = false;
        if (auto* d = self->delegate()) d->scrollViewDidEndDecelerating(self);
        Q_EMIT self->deceleratingEnded();
    });
}

// Runs a whole drag at once: the offset moves by minus delta, with rubber-banding, and is released
// immediately, which may settle or turn a page.
void QpScrollView::simulateDrag(const QPointF& delta) {
    if (!m_scrollEnabled) return;
    beginDrag();
    dragTo(m_offset - delta);
    endDrag(delta);
}

bool QpScrollView::usesDrag(Qt::Orientation orientation) const {
    // A hidden view, or one with scrolling switched off, takes no drag either from the router or
    // through axisForDrag.
    if (!m_scrollEnabled || !isVisible()) return false;
    return orientation == Qt::Vertical ? canScrollVertically() : canScrollHorizontally();
}

QpScrollView::Axis QpScrollView::axisForDrag(const QPointF& delta) const {
    // The drag's main direction, or the other one when only that one scrolls here.
    const Qt::Orientation main = dominantAxis(delta);
    const Qt::Orientation other = main == Qt::Vertical ? Qt::Horizontal : Qt::Vertical;
    // Example: a mostly vertical drag in a view that scrolls only horizontally locks to
    // horizontal. When neither axis scrolls, the main axis is kept.
    const Qt::Orientation chosen = usesDrag(main) || !usesDrag(other) ? main : other;
    return chosen == Qt::Vertical ? Axis::Vertical : Axis::Horizontal;
}

QPointF QpScrollView::lockedDelta(const QPointF& delta) const {
    switch (m_axis) {
    case Axis::Vertical: return QPointF(0, delta.y());
    case Axis::Horizontal: return QPointF(delta.x(), 0);
    // Free is set on press, before a drag has chosen its axis.
    case Axis::Free: break;
    }
    return delta;
}

void QpScrollView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressPos = event->position();
    // During the drag, offsets are computed from this press offset and the total travel of the
    // finger, not step by step.
    m_pressOffset = m_offset;
    m_axis = Axis::Free;
    // Accepting the press makes this view the receiver of the moves and the release that follow.
    event->accept();
}

void QpScrollView::trackMove(const QPointF& position) {
    const QPointF delta = position - m_pressPos;
    // With scrolling off, the press is still tracked without dragging, so the release can still
    // count as a tap.
    if (!m_dragging && m_scrollEnabled && beyondThreshold(delta)) {
        m_axis = axisForDrag(delta);
        beginDrag();
    }
    // The content follows the finger: moving the finger down 30 points lowers the offset by 30.
    if (m_dragging) dragTo(m_pressOffset - lockedDelta(delta));
}

void QpScrollView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) {
        event->ignore();
        return;
    }
    trackMove(event->position());
    event->accept();
}

void QpScrollView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    event->accept();
    // A release without a drag reaches tapped only when QpTouch::isTap agrees.
    if (m_dragging) endDrag(lockedDelta(event->position() - m_pressPos));
    else if (QpTouch::isTap(event)) tapped(event->position());
}

void QpScrollView::beginHandedDrag(const QPointF& pressGlobal, Qt::Orientation orientation) {
    m_pressed = true;
    // The press position is converted to this view's coordinates, so later handed moves, also
    // converted, give the same deltas as the view's own mouse events.
    m_pressPos = mapFromGlobal(pressGlobal);
    m_pressOffset = m_offset;
    // The router has already chosen the axis, so the drag begins at once without axisForDrag or
    // waiting for the threshold.
    m_axis = orientation == Qt::Vertical ? Axis::Vertical : Axis::Horizontal;
    beginDrag();
}

void QpScrollView::handedMove(const QPointF& global) {
    // Handed moves that arrive after a release or cancel are dropped.
    if (m_pressed) trackMove(mapFromGlobal(global));
}

void QpScrollView::handedRelease(const QPointF& global) {
    if (!m_pressed) return;
    m_pressed = false;
    if (m_dragging) endDrag(lockedDelta(mapFromGlobal(global) - m_pressPos));
}

void QpScrollView::cancelPress() {
    if (!m_pressed) return;
    m_pressed = false;
    // A cancelled drag ends with zero delta, so paging snaps to the nearest page instead of
    // turning one.
    if (m_dragging) endDrag(QPointF());
    pressCancelled();
}

void QpScrollView::wheelEvent(QWheelEvent* event) {
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    // Without pixel deltas, one wheel notch (angle delta 120) scrolls 40 points.
    QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * 40.0
                                                 : QPointF(event->pixelDelta());
    // A purely vertical wheel turn on a view that scrolls only horizontally is turned sideways.
    if (!canScrollVertically() && canScrollHorizontally() && delta.x() == 0) delta = QPointF(delta.y(), 0);
    const QPointF target = clampedOffset(m_offset - delta);
    // At the edge the event is ignored, so an enclosing widget can scroll instead.
    if (target == m_offset) {
        event->ignore();
        return;
    }
    event->accept();
    // With paging, a wheel turn acts as a short drag released at once, and endDrag snaps to the
    // page in that direction or back to the current one.
    if (m_paging) {
        beginDrag();
        endDrag(m_offset - target);
    } else {
        applyOffset(target);
    }
}

void QpScrollView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!m_dragging && !m_decelerating) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QpSystemStyle::kScrollIndicator);
    const qreal totalH = m_contentSize.height() + m_inset.top + m_inset.bottom;
    if (m_showsV && totalH > height() && height() > 0) {
        // The bar's length is the view's share of the total height, at least 20: a view 600 high
        // over a total of 1200 gives 300.
        const qreal barH = qMax<qreal>(20, height() * height() / totalH);
        // The offset range, from minus the top inset to total minus height minus top inset, maps
        // onto 0 to height minus bar. Example: total 1200, height 600, top inset 0 and offset 300
        // give 300 / 600 × 300 = 150.
        const qreal y = (m_offset.y() + m_inset.top) / (totalH - height()) * (height() - barH);
        // The bound keeps the bar inside the view while the content is rubber-banded past an edge.
        p.drawRoundedRect(QRectF(width() - 4, qBound<qreal>(0, y, height() - barH), 2.5, barH), 1.25, 1.25);
    }
    const qreal totalW = m_contentSize.width() + m_inset.left + m_inset.right;
    if (m_showsH && totalW > width() && width() > 0) {
        const qreal barW = qMax<qreal>(20, width() * width() / totalW);
        const qreal x = (m_offset.x() + m_inset.left) / (totalW - width()) * (width() - barW);
        p.drawRoundedRect(QRectF(qBound<qreal>(0, x, width() - barW), height() - 4, barW, 2.5), 1.25, 1.25);
    }
}
