/*
 * Keeps a stack of guarded controller pointers whose widgets live in a stacked layout under a
 * navigation bar. Every push, pop or replacement goes through showTop, which runs appearance
 * transitions only while the controller is on screen, makes the top controller current, shows its
 * item on the bar and emits stackChanged. Popped controllers are discarded only after showTop. A
 * left-edge pan drives an interactive pop: began shows the controller below, moved slides the top
 * one, and settle animates it off or back. A serial counter lets later changes cancel pending
 * animation callbacks.
 */
#include "QpNavigationController.h"
#include "QpAnimation.h"
#include "QpNavigationBar.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include <QStackedLayout>
#include <cmath>
#include <QResizeEvent>

QpNavigationController::QpNavigationController(QpViewController* root, QWidget* parent)
    : QpViewController(parent) {
    m_content = new QWidget(this);
    m_bar = new QpNavigationBar(this);   // made after the content, so it lies over it
    m_stackLayout = new QStackedLayout(m_content);
    m_stackLayout->setContentsMargins(0, 0, 0, 0);
    // The bar's back button always pops with animation.
    connect(m_bar, &QpNavigationBar::backRequested, this, [this] { popViewController(true); });
    // The edge pan starts only with at least two controllers, no drag already under way, and
    // nothing presented by this controller or by the top one.
    m_popGesture = new QpScreenEdgePanGestureRecognizer(this, [this] {
        const QpViewController* top = topViewController();
        return viewControllers().size() > 1 && !m_swipedTop && !presentedViewController() &&
               !(top && top->presentedViewController());
    });
    connect(m_popGesture, &QpScreenEdgePanGestureRecognizer::began, this, &QpNavigationController::popGestureBegan);
    connect(m_popGesture, &QpScreenEdgePanGestureRecognizer::changed, this, &QpNavigationController::popGestureMoved);
    connect(m_popGesture, &QpScreenEdgePanGestureRecognizer::ended, this,
            [this](qreal translationX) { popGestureSettle(translationX >= m_content->width() / 2.0); });
    connect(m_popGesture, &QpScreenEdgePanGestureRecognizer::cancelled, this, [this] { popGestureSettle(false); });
    // The root is pushed without animation and becomes the first entry of the stack.
    if (root) pushViewController(root, false);
}

QpNavigationController::~QpNavigationController() {
    // Children are deleted with the content widget.
}

QList<QpViewController*> QpNavigationController::viewControllers() const {
    QList<QpViewController*> out;
    // Entries whose controller has been deleted are skipped, so this list can be shorter than
    // m_stack.
    for (const auto& p : m_stack)
        if (p) out.append(p.data());
    return out;
}

// The last live entry is the top, skipping deleted controllers at the end.
QpViewController* QpNavigationController::topViewController() const {
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it)
        if (*it) return it->data();
    return nullptr;
}

QpViewController* QpNavigationController::visibleViewController() const {
    QpViewController* top = topViewController();
    if (presentedViewController()) return presentedViewController();
    return top;
}

QList<QpViewController*> QpNavigationController::childrenForAppearance() const {
    // Appearance events are forwarded only to the top controller.
    if (QpViewController* top = topViewController()) return {top};
    return {};
}

void QpNavigationController::showTop(QpViewController* previous, bool animated) {
    popGestureReset();   // a change from code ends a back drag under way
    m_lastAnimated = animated;
    QpViewController* top = topViewController();
    // Transitions run only while this controller is appearing or has appeared; off screen the
    // stack changes silently.
    const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    // Order: the old top begins disappearing, the new top is added and begins appearing, the
    // layout switches and the bar updates, then both transitions end in the same order.
    if (previous && previous != top && onScreen) previous->beginAppearanceTransition(false, animated);
    if (top) {
        // A controller joins the stacked layout the first time it becomes the top.
        if (m_stackLayout->indexOf(top) < 0) m_stackLayout->addWidget(top);
        if (onScreen && previous != top) top->beginAppearanceTransition(true, animated);
        m_stackLayout->setCurrentWidget(top);
        // The back button is offered whenever more than one controller is stacked.
        m_bar->showItem(top->navigationItem(), viewControllers().size() > 1);
        layoutBar();
    } else {
        m_bar->showItem(nullptr, false);
    }
    if (previous && previous != top && onScreen) previous->endAppearanceTransition();
    if (top && onScreen && previous != top) top->endAppearanceTransition();
    Q_EMIT stackChanged();
}

void QpNavigationController::pushViewController(QpViewController* controller, bool animated) {
    // Null or already-stacked controllers are ignored, so the stack never holds duplicates.
    if (!controller || viewControllers().contains(controller)) return;
    QpViewController* previous = topViewController();
    controller->setParentViewController(this);
    controller->setParent(m_content);
    m_stack.append(controller);
    showTop(previous, animated);
}

// Removed controllers are hidden, detached and deleted later, so the controllers returned by a pop
// are still valid until control goes back to the event loop.
void QpNavigationController::discard(const QList<QpViewController*>& controllers) {
    for (QpViewController* c : controllers) {
        m_stackLayout->removeWidget(c);
        c->hide();
        c->setParentViewController(nullptr);
        c->deleteLater();
    }
}

QpViewController* QpNavigationController::popViewController(bool animated) {
    const QList<QpViewController*> list = viewControllers();
    if (list.size() <= 1) return nullptr;
    // Popping one level is popping to the second from the top; the returned controller is the
    // former top.
    QList<QpViewController*> popped = popToViewController(list.at(list.size() - 2), animated);
    return popped.isEmpty() ? nullptr : popped.first();
}

QList<QpViewController*> QpNavigationController::popToViewController(QpViewController* controller, bool animated) {
    QList<QpViewController*> list = viewControllers();
    const int index = list.indexOf(controller);
    // A controller outside the stack, or already on top, pops nothing.
    if (index < 0 || index == list.size() - 1) return {};
    QpViewController* previous = topViewController();
    QList<QpViewController*> popped = list.mid(index + 1);
    m_stack.clear();
    for (QpViewController* c : list.mid(0, index + 1)) m_stack.append(c);
    showTop(previous, animated);
    // Discarding after showTop lets the old top finish its disappearance transition before it is
    // hidden.
    discard(popped);
    return popped;
}

QList<QpViewController*> QpNavigationController::popToRootViewController(bool animated) {
    const QList<QpViewController*> list = viewControllers();
    if (list.isEmpty()) return {};
    return popToViewController(list.first(), animated);
}

void QpNavigationController::setViewControllers(const QList<QpViewController*>& controllers, bool animated) {
    QpViewController* previous = topViewController();
    QList<QpViewController*> removed;
    for (QpViewController* c : viewControllers())
        if (!controllers.contains(c)) removed.append(c);
    m_stack.clear();
    for (QpViewController* c : controllers) {
        // Null entries in the new list are skipped; stacked controllers absent from it are
        // discarded afterwards.
        if (!c) continue;
        c->setParentViewController(this);
        if (c->parentWidget() != m_content) c->setParent(m_content);
        m_stack.append(c);
    }
    showTop(removed.contains(previous) || controllers.contains(previous) ? previous : nullptr, animated);
    discard(removed);
}

void QpNavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    m_barHidden = hidden;
    m_lastAnimated = animated;
    m_bar->setVisible(!hidden);
    // When hidden, the bar keeps its geometry but the content starts at the top edge.
    layoutBar();
}

void QpNavigationController::setContentUnderBar(QpViewController* controller, bool under) {
    // Entries for deleted controllers are dropped before the membership check.
    m_underBar.removeAll(nullptr);
    // Nothing changes when the controller is already in the requested state.
    if (!controller || m_underBar.contains(controller) == under) return;
    if (under) m_underBar.append(controller);
    else m_underBar.removeAll(controller);
    layoutBar();
}

bool QpNavigationController::isContentUnderBar(const QpViewController* controller) const {
    for (const auto& c : m_underBar)
        if (c && c.data() == controller) return true;
    return false;
}

void QpNavigationController::resizeEvent(QResizeEvent* event) {
    QpViewController::resizeEvent(event);
    layoutBar();
}

void QpNavigationController::layoutBar() {
    const int barHeight = m_barHidden ? 0 : m_bar->height();
    m_bar->setGeometry(0, 0, width(), m_bar->height());
    // With a 64-tall bar in a 600-tall window the content spans 64 to 600 (536 tall); a controller
    // marked as under the bar gets 0 to 600.
    const int top = isContentUnderBar(topViewController()) ? 0 : barHeight;
    m_content->setGeometry(0, top, width(), qMax(0, height() - top));
    // Keeps the bar above the content widget, which otherwise lies over it after being resized.
    m_bar->raise();
}

qreal QpNavigationController::navigationBarAlpha() const { return m_bar->barAlpha(); }

void QpNavigationController::setNavigationBarAlpha(qreal alpha) { m_bar->setBarAlpha(alpha); }

void QpNavigationController::popGestureBegan() {
    const QList<QpViewController*> list = viewControllers();
    if (list.size() < 2) return;
    // Bumping the serial makes callbacks from any earlier settle animation do nothing.
    ++m_swipeSerial;
    m_swipedTop = list.last();
    m_swipedBelow = list.at(list.size() - 2);
    // The controller below is sized to the content and shown beneath the raised top, so it shows
    // through as the top slides.
    m_swipedBelow->setGeometry(m_content->rect());
    m_swipedBelow->show();
    m_swipedTop->raise();
}

void QpNavigationController::popGestureMoved(qreal translationX) {
    if (!m_swipedTop) return;
    // The slide is clamped to the content: with width 320, -20 gives 0 and 400 gives 320.
    m_swipedTop->move(qBound(0, qRound(translationX), m_content->width()), 0);
}

// Slides the top screen the rest of the way off (then pops it) or back into place.
void QpNavigationController::popGestureSettle(bool popping) {
    if (!m_swipedTop) return;
    // At least 1, so the duration division never divides by zero.
    const int width = qMax(1, m_content->width());
    const int from = m_swipedTop->x();
    const int to = popping ? width : 0;
    // The duration scales with the distance left: releasing at 200 of 320 and popping takes
    // kDefaultDurationMs × 120 / 320, and never less than one frame.
    const qint64 duration = qMax<qint64>(QpAnimation::kFrameMs, QpAnimation::kDefaultDurationMs * std::abs(to - from) / width);
    const int serial = m_swipeSerial;
    QpAnimation::animate(
        duration, this,
        [this, serial, from, to](qreal progress) {
            // Frames arriving after the serial changed are ignored.
            if (serial == m_swipeSerial && m_swipedTop) m_swipedTop->move(qRound(from + (to - from) * progress), 0);
        },
        [this, serial, popping](bool) {
            if (serial != m_swipeSerial) return;   // the stack changed meanwhile
            if (!popping || !m_swipedTop) {
                popGestureReset();
                return;
            }
            QPointer<QpViewController> top = m_swipedTop;
            // Clearing the drag pointers first means the popGestureReset inside showTop finds no
            // drag to undo; the top is moved back into place by hand before the pop.
            m_swipedTop = m_swipedBelow = nullptr;
            top->move(0, 0);
            popViewController(true);
        });
}

// Bumps the serial, puts the dragged top back in place and hides the controller below unless it
// has meanwhile become the current one.
void QpNavigationController::popGestureReset() {
    ++m_swipeSerial;
    if (m_swipedTop) m_swipedTop->move(0, 0);
    if (m_swipedBelow && m_stackLayout->currentWidget() != m_swipedBelow) m_swipedBelow->hide();
    m_swipedTop = m_swipedBelow = nullptr;
}
