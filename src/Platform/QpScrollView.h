#pragma once
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include "QpEdgeInsets.h"
#include "QpScrollViewDelegate.h"
#include "QpWeakDelegate.h"

// A scrolling surface: content of contentSize seen through the view at contentOffset, with
// contentInset widening the scroll range. Dragging with the mouse scrolls (paging snaps to whole
// view sizes), the wheel scrolls, and the delegate and the signals hear of it. Content widgets go
// into contentView(), whose origin is the content origin.
//
// Touch as on a phone: a drag locks to one axis after its first few points. A drag that starts on a
// child (a button, a picture, a nested scroll view) and goes in a direction this view can scroll
// moves this view, unless a nearer scroll view can use it; a drag the view cannot use goes to the
// nearest enclosing scroll view that can. A press that became a drag is never a tap (QpTouch).
class QpScrollView : public QWidget {
    Q_OBJECT
public:
    enum class KeyboardDismissMode { None, OnDrag };

    explicit QpScrollView(QWidget* parent = nullptr);

    QWidget* contentView() const { return m_content; }

    QPointF contentOffset() const { return m_offset; }
    void setContentOffset(const QPointF& offset, bool animated = false);
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);
    QpEdgeInsets contentInset() const { return m_inset; }
    void setContentInset(const QpEdgeInsets& inset);

    // The offsets a drag can reach without bouncing.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;
    QPointF clampedOffset(const QPointF& offset) const;
    // A point of the content in this view's coordinates, and back.
    QPointF mapFromContent(const QPointF& p) const { return p - m_offset; }
    QPointF mapToContent(const QPointF& p) const { return p + m_offset; }
    QRectF visibleContentRect() const { return QRectF(m_offset, QSizeF(size())); }

    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool b) { m_alwaysBounceVertical = b; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool b) { m_alwaysBounceHorizontal = b; }
    bool showsVerticalScrollIndicator() const { return m_showsV; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsV = shows; update(); }
    bool showsHorizontalScrollIndicator() const { return m_showsH; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsH = shows; update(); }
    KeyboardDismissMode keyboardDismissMode() const { return m_dismissMode; }
    void setKeyboardDismissMode(KeyboardDismissMode mode) { m_dismissMode = mode; }
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);

    QpScrollViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpScrollViewDelegate* delegate) { m_delegate.set(delegate); }

    bool isDragging() const { return m_dragging; }
    bool isTracking() const { return m_pressed; }
    bool isDecelerating() const { return m_decelerating; }

    // A whole drag from code, as a finger would do it: begin, move by `delta` (content moves with
    // the finger, so a negative y scrolls down), release. Tests and gestures use it.
    void simulateDrag(const QPointF& delta);

Q_SIGNALS:
    void didScroll();
    void dragBegan();
    void dragEnded(bool willDecelerate);
    void deceleratingEnded();
    void scrollAnimationEnded();
    void contentSizeChanged();
    void contentInsetChanged();

protected:
    // Subclasses place their content after the offset or the size changed.
    virtual void layoutContent() {}
    // A press and release without a drag, in view coordinates.
    virtual void tapped(const QPointF& point) {}
    // The offset a released drag settles at (paging and bounds).
    virtual QPointF targetOffsetForRelease(const QPointF& offset, const QPointF& dragDelta) const;

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    void beginDrag();
    void dragTo(const QPointF& offset);
    void endDrag(const QPointF& dragDelta);
    // The press this view tracked was handed to an enclosing scroll view as its drag: forget it (and
    // any highlight it showed).
    virtual void pressCancelled() {}

private:
    friend class QpScrollDragRouter;
    enum class Axis { Free, Horizontal, Vertical };

    // Whether a drag along `orientation` moves this view.
    bool usesDrag(Qt::Orientation orientation) const;
    Axis axisForDrag(const QPointF& delta) const;
    QPointF lockedDelta(const QPointF& delta) const;
    void trackMove(const QPointF& position);
    // A drag handed over by a child, in global coordinates.
    void beginHandedDrag(const QPointF& pressGlobal, Qt::Orientation orientation);
    void handedMove(const QPointF& global);
    void handedRelease(const QPointF& global);
    void cancelPress();

    void applyOffset(const QPointF& offset);
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    QWidget* m_content = nullptr;
    QPointF m_offset;
    QSizeF m_contentSize;
    QpEdgeInsets m_inset;
    bool m_paging = false;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_showsV = true;
    bool m_showsH = true;
    KeyboardDismissMode m_dismissMode = KeyboardDismissMode::None;
    QpWeakDelegate<QpScrollViewDelegate> m_delegate;

    bool m_pressed = false;
    bool m_dragging = false;
    bool m_decelerating = false;
    QPointF m_pressPos;
    QPointF m_pressOffset;
    Axis m_axis = Axis::Free;
    quint64 m_animation = 0;
};
