#include "QpScrollView.h"
#include "QpSystemStyle.h"
#include "QpAnimation.h"
#include "QpKeyboard.h"
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr qreal kDragThreshold = 4.0;
constexpr qint64 kSettleMs = 300;
}

QpScrollView::QpScrollView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    m_content = new QWidget(this);
    m_content->setObjectName(u"qpScrollContent"_s);
    m_content->setGeometry(0, 0, 0, 0);
}

QColor QpScrollView::backgroundColor() const { return palette().color(QPalette::Window); }

void QpScrollView::setBackgroundColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QPointF QpScrollView::minimumContentOffset() const { return QPointF(-m_inset.left, -m_inset.top); }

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
    return m_alwaysBounceHorizontal || m_contentSize.width() + m_inset.left + m_inset.right > width();
}

bool QpScrollView::canScrollVertically() const {
    return m_alwaysBounceVertical || m_contentSize.height() + m_inset.top + m_inset.bottom > height();
}

void QpScrollView::applyOffset(const QPointF& offset) {
    m_offset = offset;
    m_content->move(-qRound(offset.x()), -qRound(offset.y()));
    layoutContent();
    update();
    Q_EMIT didScroll();
    if (auto* d = delegate()) d->scrollViewDidScroll(this);
}

void QpScrollView::setContentOffset(const QPointF& offset, bool animated) {
    ++m_animation;   // a new offset ends any running animation
    if (!animated || QpAnimation::isInstant()) {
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
        if (!self || self->m_animation != token) return;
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
    m_content->resize(qMax(0, qCeil(size.width())), qMax(0, qCeil(size.height())));
    layoutContent();
    update();
    Q_EMIT contentSizeChanged();
}

void QpScrollView::setContentInset(const QpEdgeInsets& inset) {
    if (inset == m_inset) return;
    m_inset = inset;
    Q_EMIT contentInsetChanged();
}

void QpScrollView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

void QpScrollView::beginDrag() {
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
    if (!canScrollHorizontally()) o.setX(m_offset.x());
    if (!canScrollVertically()) o.setY(m_offset.y());
    auto rubber = [this](qreal v, qreal lo, qreal hi) {
        if (!m_bounces) return qBound(lo, v, hi);
        if (v < lo) return lo - (lo - v) / 2;   // past the edge the content follows at half speed
        if (v > hi) return hi + (v - hi) / 2;
        return v;
    };
    o = QPointF(rubber(o.x(), min.x(), max.x()), rubber(o.y(), min.y(), max.y()));
    if (o != m_offset) applyOffset(o);
}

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
    const bool decelerate = targetOffsetForRelease(m_offset, dragDelta) != m_offset;
    QPointer<QpScrollView> self(this);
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
    QpAnimation::animate(target == from ? 0 : kSettleMs, this, [self, token, from, target](qreal t) {
        if (!self || self->m_animation != token) return;
        const qreal e = 1 - (1 - t) * (1 - t);
        const QPointF next = from + (target - from) * e;
        if (next != self->m_offset) self->applyOffset(next);
    }, [self, token](bool) {
        if (!self || self->m_animation != token) return;
        self->m_decelerating = false;
        if (auto* d = self->delegate()) d->scrollViewDidEndDecelerating(self);
        Q_EMIT self->deceleratingEnded();
    });
}

void QpScrollView::simulateDrag(const QPointF& delta) {
    if (!m_scrollEnabled) return;
    beginDrag();
    dragTo(m_offset - delta);
    endDrag(delta);
}

void QpScrollView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressPos = event->position();
    m_pressOffset = m_offset;
    event->accept();
}

void QpScrollView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) {
        event->ignore();
        return;
    }
    const QPointF delta = event->position() - m_pressPos;
    if (!m_dragging && m_scrollEnabled && (std::abs(delta.x()) > kDragThreshold || std::abs(delta.y()) > kDragThreshold))
        beginDrag();
    if (m_dragging) dragTo(m_pressOffset - delta);
    event->accept();
}

void QpScrollView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    event->accept();
    if (m_dragging) endDrag(event->position() - m_pressPos);
    else tapped(event->position());
}

void QpScrollView::wheelEvent(QWheelEvent* event) {
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * 40.0
                                                 : QPointF(event->pixelDelta());
    if (!canScrollVertically() && canScrollHorizontally() && delta.x() == 0) delta = QPointF(delta.y(), 0);
    const QPointF target = clampedOffset(m_offset - delta);
    if (target == m_offset) {
        event->ignore();
        return;
    }
    event->accept();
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
        const qreal barH = qMax<qreal>(20, height() * height() / totalH);
        const qreal y = (m_offset.y() + m_inset.top) / (totalH - height()) * (height() - barH);
        p.drawRoundedRect(QRectF(width() - 4, qBound<qreal>(0, y, height() - barH), 2.5, barH), 1.25, 1.25);
    }
    const qreal totalW = m_contentSize.width() + m_inset.left + m_inset.right;
    if (m_showsH && totalW > width() && width() > 0) {
        const qreal barW = qMax<qreal>(20, width() * width() / totalW);
        const qreal x = (m_offset.x() + m_inset.left) / (totalW - width()) * (width() - barW);
        p.drawRoundedRect(QRectF(qBound<qreal>(0, x, width() - barW), height() - 4, barW, 2.5), 1.25, 1.25);
    }
}
