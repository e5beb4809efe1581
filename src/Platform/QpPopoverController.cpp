/*
 * Shows a content widget in a bubble with an arrow, on an overlay covering the whole window, and
 * takes it down again. presentFromRect maps the anchor into the window, picks an arrow direction
 * that fits, and reparents the content into a new PopoverOverlay over the bubble. The overlay
 * paints from the geometry and theme copied into it. A press outside the bubble calls dismiss,
 * which unparents the content, deletes the overlay and emits dismissed. Who deletes the content
 * follows that parenting.
 */
#include "QpPopoverController.h"
#include "QpWindow.h"
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {
// The full-window layer that draws the bubble and catches taps outside it.
class PopoverOverlay : public QWidget {
public:
    PopoverOverlay(QpPopoverController* controller, QWidget* window) : QWidget(window), m_controller(controller) {
        setObjectName(u"qpPopover"_s);
    }
    // Set by presentFromRect. The overlay covers the window from its origin, so these are window
    // coordinates too.
    QRect bubble;
    QPointF tip;
    QpPopoverController::ArrowDirection arrow = QpPopoverController::ArrowUp;
    QpPopoverController::Theme theme;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // A press on the arrow also dismisses, since only the bubble rectangle counts as inside.
        if (!bubble.contains(event->position().toPoint()) && m_controller) m_controller->dismiss(true);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(bubble), theme.cornerRadius, theme.cornerRadius);
        const qreal half = theme.arrowBase / 2;
        QPainterPath arrowPath;
        QPointF a, b;
        switch (arrow) {
        case QpPopoverController::ArrowUp:
            // Top and left get +1 while bottom() and right() already lie one pixel inside, so on
            // every side the arrow's base overlaps the bubble.
            a = QPointF(tip.x() - half, bubble.top() + 1);
            b = QPointF(tip.x() + half, bubble.top() + 1);
            break;
        case QpPopoverController::ArrowDown:
            a = QPointF(tip.x() - half, bubble.bottom());
            b = QPointF(tip.x() + half, bubble.bottom());
            break;
        case QpPopoverController::ArrowLeft:
            a = QPointF(bubble.left() + 1, tip.y() - half);
            b = QPointF(bubble.left() + 1, tip.y() + half);
            break;
        default:
            a = QPointF(bubble.right(), tip.y() - half);
            b = QPointF(bubble.right(), tip.y() + half);
            break;
        }
        arrowPath.moveTo(a);
        // A sharp arrow runs a, tip, b. A rounded one curves from a to b with the tip as control
        // point, so it stops short of the tip.
        if (theme.sharpArrow) arrowPath.lineTo(tip);
        else arrowPath.quadTo(tip, b);
        arrowPath.lineTo(b);
        arrowPath.closeSubpath();
        path = path.united(arrowPath);
        QLinearGradient g(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
        g.setColorAt(0, theme.fillTopColor);
        g.setColorAt(1, theme.fillBottomColor);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(path);
    }

private:
    QPointer<QpPopoverController> m_controller;
};
}

QpPopoverController::QpPopoverController(QWidget* content, QObject* parent) : QObject(parent), m_content(content) {
    // An empty current size falls back to the size hint, and presentFromRect falls back again when
    // the stored size is empty.
    if (content) m_contentSize = content->size().isEmpty() ? content->sizeHint() : content->size();
}

QpPopoverController::~QpPopoverController() {
    // The content lives in the overlay while shown, and with the popover otherwise.
    if (m_content && !m_content->parent()) delete m_content.data();
    // Deleting the overlay also deletes any content still shown in it.
    if (m_overlay) m_overlay->deleteLater();
}

QRect QpPopoverController::bubbleRect() const {
    auto* o = static_cast<PopoverOverlay*>(m_overlay.data());
    return o ? o->bubble : QRect();
}

void QpPopoverController::presentFromRect(const QRect& rect, QWidget* view, int directions, bool) {
    QWidget* window = QpWindow::keyWindow();
    if (!window && view) window = view->window();
    if (!window || !m_content) return;
    // A second present replaces the overlay. The content moves into the new one below, before the
    // old one is deleted later.
    if (m_overlay) m_overlay->deleteLater();
    auto* overlay = new PopoverOverlay(this, window);
    m_overlay = overlay;
    overlay->theme = m_theme;
    overlay->setGeometry(window->rect());

    // Without a view, the rectangle is taken to be in window coordinates already.
    const QRect anchor = view ? QRect(view->mapTo(window, rect.topLeft()), rect.size()) : rect;
    const QSize s = m_contentSize.isEmpty() ? m_content->sizeHint() : m_contentSize;
    const int W = window->width(), H = window->height();
    const int m = qRound(m_theme.outerMargin);
    const int ah = qRound(m_theme.arrowHeight);
    // The clamps keep the bubble at least the margin from the edges; a bubble wider than the
    // window minus two margins is pinned at the left margin.
    auto clampX = [&](int x) { return qBound(m, x, qMax(m, W - m - s.width())); };
    auto clampY = [&](int y) { return qBound(m, y, qMax(m, H - m - s.height())); };
    const int dirs = directions ? directions : ArrowAny;
    QRect bubble;
    QPointF tip;
    // For example, window 480 high, margin 4, arrow 10, anchor bottom 399 and content 100 high
    // give 399+1+10+100 = 510 > 476, so below is refused and above is tried next.
    if ((dirs & ArrowUp) && anchor.bottom() + 1 + ah + s.height() <= H - m) {
        m_arrow = ArrowUp;
        bubble = QRect(clampX(anchor.center().x() - s.width() / 2), anchor.bottom() + 1 + ah, s.width(), s.height());
        tip = QPointF(anchor.center().x(), anchor.bottom() + 1);
    } else if ((dirs & ArrowDown) && anchor.top() - ah - s.height() >= m) {
        m_arrow = ArrowDown;
        bubble = QRect(clampX(anchor.center().x() - s.width() / 2), anchor.top() - ah - s.height(), s.width(), s.height());
        tip = QPointF(anchor.center().x(), anchor.top());
    } else if ((dirs & ArrowLeft) && anchor.right() + 1 + ah + s.width() <= W - m) {
        m_arrow = ArrowLeft;
        bubble = QRect(anchor.right() + 1 + ah, clampY(anchor.center().y() - s.height() / 2), s.width(), s.height());
        tip = QPointF(anchor.right() + 1, anchor.center().y());
    } else {
        m_arrow = ArrowRight;
        // Taken even when ArrowRight is not allowed or the bubble does not fit, with x held at the
        // margin.
        bubble = QRect(qMax(m, anchor.left() - ah - s.width()), clampY(anchor.center().y() - s.height() / 2), s.width(),
                       s.height());
        tip = QPointF(anchor.left(), anchor.center().y());
    }
    // Keep the arrow on the bubble's straight edge.
    const qreal r = m_theme.cornerRadius + m_theme.arrowBase / 2;
    if (m_arrow == ArrowUp || m_arrow == ArrowDown) tip.setX(qBound(bubble.left() + r, tip.x(), bubble.right() - r));
    else tip.setY(qBound(bubble.top() + r, tip.y(), bubble.bottom() - r));
    overlay->bubble = bubble;
    overlay->tip = tip;
    overlay->arrow = m_arrow;
    m_content->setParent(overlay);
    m_content->setGeometry(bubble);
    m_content->show();
    overlay->show();
    overlay->raise();
}

void QpPopoverController::dismiss(bool) {
    if (!m_overlay) return;
    if (m_content) {
        m_content->hide();
        // Once unparented, the content is deleted by the controller's destructor again.
        m_content->setParent(nullptr);
    }
    m_overlay->hide();
    m_overlay->deleteLater();
    // Cleared at once, so isPresented and a repeated dismiss see no overlay before the deferred
    // deletion.
    m_overlay = nullptr;
    Q_EMIT dismissed();
}
