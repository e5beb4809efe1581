/*
 * Implements the pull-to-refresh base header shown above a scroll view's content. attachTo()
 * reparents it onto the view and connects scroll, content-size and drag signals; follow() keeps it
 * just above the content origin. offsetChanged() turns the scroll offset into a pull percentage
 * and moves between Idle and Pulling; dragEnded() starts a refresh from Pulling. setState() adds
 * the header's height to the top inset while refreshing and removes it afterwards; subclass hooks
 * are called at each step.
 */
#include "QpRefreshHeader.h"
#include "QpAnimation.h"
#include "QpClock.h"
#include "QpScrollView.h"
#include <QEvent>

using namespace Qt::StringLiterals;

QpRefreshHeader::QpRefreshHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(u"qpRefreshHeader"_s);
}

QpRefreshHeader* QpRefreshHeader::headerOf(QpScrollView* scrollView) {
    return scrollView ? scrollView->findChild<QpRefreshHeader*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void QpRefreshHeader::attachTo(QpScrollView* scrollView) {
    if (!scrollView || scrollView == m_scrollView) return;
    // A scroll view holds at most one header as a direct child; an earlier one is detached and
    // deleted later.
    if (QpRefreshHeader* old = headerOf(scrollView); old && old != this) {
        old->setParent(nullptr);
        old->deleteLater();
    }
    if (m_scrollView) {
        // The previous list is left as it was: it no longer drives this header, and gets its inset back.
        disconnect(m_scrollView, nullptr, this, nullptr);
        m_scrollView->removeEventFilter(this);
        if (m_insetAdded) {
            m_insetAdded = false;
            QpEdgeInsets inset = m_scrollView->contentInset();
            // The same header height that was added is taken back off the previous list's top
            // inset.
            inset.top -= m_height;
            m_scrollView->setContentInset(inset);
        }
    }
    m_scrollView = scrollView;
    scrollView->setAlwaysBounceVertical(true);   // pulling works however short the content
    setParent(scrollView);
    connect(scrollView, &QpScrollView::didScroll, this, [this]() { offsetChanged(); });
    connect(scrollView, &QpScrollView::contentSizeChanged, this, [this]() { scrollViewContentSizeDidChange(); });
    connect(scrollView, &QpScrollView::dragBegan, this, [this]() { scrollViewPanStateDidChange(); });
    connect(scrollView, &QpScrollView::dragEnded, this, [this]() { dragEnded(); });
    scrollView->installEventFilter(this);
    // prepare() runs once for the header's lifetime, not on each attach.
    if (!m_prepared) {
        m_prepared = true;
        prepare();
    }
    follow();
    show();
    // Lowering puts the header under the scroll view's other children, so content draws over it.
    lower();
}

void QpRefreshHeader::setHeaderHeight(int height) {
    // A negative height is clamped to 0, which also turns off pulling in offsetChanged().
    m_height = qMax(0, height);
    follow();
}

void QpRefreshHeader::follow() {
    if (!m_scrollView) {
        resize(width(), m_height);
        return;
    }
    // The header's top is m_height above content origin, mapped to view coordinates, so its bottom
    // meets the top of the content.
    const int y = qRound(m_scrollView->mapFromContent(QPointF(0, -m_height)).y());
    setGeometry(0, y, m_scrollView->width(), m_height);
}

void QpRefreshHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSubviews();
}

bool QpRefreshHeader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scrollView && event->type() == QEvent::Resize) follow();
    return false;
}

void QpRefreshHeader::offsetChanged() {
    follow();
    scrollViewContentOffsetDidChange();
    // Pull progress stops while refreshing and with a zero height, where the division below would
    // be by zero.
    if (!m_scrollView || isRefreshing() || m_height <= 0) return;
    const qreal insetTop = m_scrollView->contentInset().top;
    // The resting offset is minus the top inset; only offsets below it count as a pull.
    const qreal happen = -insetTop;
    const qreal offsetY = m_scrollView->contentOffset().y();
    if (offsetY > happen) {
        if (m_percent != 0) setPullingPercent(0);
        return;
    }
    // Example with a top inset of 0 and a height of 54: an offset of -27 gives 0.5, and the header
    // arms once the offset goes below -54.
    const qreal percent = (happen - offsetY) / m_height;
    const qreal armAt = happen - m_height;
    if (m_scrollView->isDragging()) {
        setPullingPercent(percent);
        if (m_state == QpRefreshState::Idle && offsetY < armAt) setState(QpRefreshState::Pulling);
        else if (m_state == QpRefreshState::Pulling && offsetY >= armAt) setState(QpRefreshState::Idle);
    } else if (percent < 1) {
        setPullingPercent(percent);
    }
}

void QpRefreshHeader::dragEnded() {
    scrollViewPanStateDidChange();
    // Letting go while armed refreshes; letting go short of that changes nothing.
    if (m_state == QpRefreshState::Pulling) beginRefreshing();
}

void QpRefreshHeader::setPullingPercent(qreal percent) { m_percent = percent; }

void QpRefreshHeader::setState(QpRefreshState state) {
    if (state == m_state) return;
    const QpRefreshState old = m_state;
    // The state is kept even without a scroll view; only the inset changes need one.
    m_state = state;
    if (!m_scrollView) return;
    QpEdgeInsets inset = m_scrollView->contentInset();
    if (state == QpRefreshState::Refreshing && !m_insetAdded) {
        // Keep the header in view while it refreshes.
        m_insetAdded = true;
        inset.top += m_height;
        m_scrollView->setContentInset(inset);
        // The offset is set to the new top inset, so the whole header stays in view.
        m_scrollView->setContentOffset(QPointF(m_scrollView->contentOffset().x(), -inset.top), true);
    } else if (old == QpRefreshState::Refreshing && m_insetAdded) {
        m_insetAdded = false;
        inset.top -= m_height;
        m_scrollView->setContentInset(inset);
        // The content is scrolled back only if it still sits above the new resting position.
        if (m_scrollView->contentOffset().y() < -inset.top)
            m_scrollView->setContentOffset(QPointF(m_scrollView->contentOffset().x(), -inset.top), true);
        setPullingPercent(0);
    }
}

void QpRefreshHeader::beginRefreshing() {
    if (m_state == QpRefreshState::Refreshing) return;
    setPullingPercent(1);
    // setState() is virtual, so a subclass sees this change through its own override.
    setState(QpRefreshState::Refreshing);
    Q_EMIT refreshingStarted();
    // The closure runs once the header has moved into view, as a separate turn of the main queue.
    QPointer<QpRefreshHeader> self(this);
    // The delay waits out the scroll animation, or none when animations are instant; the guard
    // skips the closure if the header was deleted or refreshing already ended.
    QpDispatch::after(QpAnimation::isInstant() ? 0 : QpAnimation::kDefaultDurationMs, this, [self]() {
        if (self && self->m_state == QpRefreshState::Refreshing && self->m_block) {
            // The closure runs from a copy, so it may replace the closure or end the refresh while
            // it runs.
            const Block block = self->m_block;
            block();
        }
    });
}

void QpRefreshHeader::endRefreshing() { setState(QpRefreshState::Idle); }
