/*
 * A button with a title, title colour, image and background image for each state. Each is looked
 * up for the current state and falls back to the normal state's value. It can take presses in a
 * margin around its rect: an event filter on the parent forwards presses that land in the margin
 * to the button's own mouse handlers. Paint and size hints place an image and title side by side,
 * centred as a group.
 */
#include "QpButton.h"
#include "QpTouch.h"
#include "QpSystemStyle.h"
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

QpButton::QpButton(QWidget* parent) : QAbstractButton(parent) {
    // Only the normal title colour is set here; the other states fall back to it.
    m_titleColors.insert(Normal, QpSystemStyle::kText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QpButton::QpButton(const QString& title, QWidget* parent) : QpButton(parent) { setTitle(title); }

QpButton::State QpButton::currentState() const {
    // Disabled outranks pressed, which outranks selected.
    if (!isEnabled()) return Disabled;
    if (isDown()) return Highlighted;
    if (m_selected) return Selected;
    return Normal;
}

template <typename T> T QpButton::valueFor(const QHash<int, T>& map) const {
    const State s = currentState();
    if (map.contains(s)) return map.value(s);
    // With no normal entry either, this gives a default value: an empty title, an invalid colour
    // or a null image.
    return map.value(Normal);
}

void QpButton::setTitle(const QString& title, State state) {
    m_titles.insert(state, title);
    // Only the normal title goes into text(); other states' titles live only in m_titles.
    if (state == Normal) setText(title);   // keeps QAbstractButton::text() useful to tests
    updateGeometry();
    update();
}

QString QpButton::title(State state) const { return m_titles.value(state); }
QString QpButton::currentTitle() const { return valueFor(m_titles); }

void QpButton::setTitleColor(const QColor& color, State state) {
    m_titleColors.insert(state, color);
    update();
}

QColor QpButton::titleColor(State state) const { return m_titleColors.value(state); }
QColor QpButton::currentTitleColor() const { return valueFor(m_titleColors); }

void QpButton::setImage(const QImage& image, State state) {
    m_images.insert(state, image);
    updateGeometry();
    update();
}

QImage QpButton::image(State state) const { return m_images.value(state); }
QImage QpButton::currentImage() const { return valueFor(m_images); }

void QpButton::setBackgroundImage(const QImage& image, State state) {
    m_backgrounds.insert(state, image);
    update();
}

QImage QpButton::backgroundImage(State state) const { return m_backgrounds.value(state); }
QImage QpButton::currentBackgroundImage() const { return valueFor(m_backgrounds); }

void QpButton::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void QpButton::setFontSize(qreal points, bool bold) {
    QFont f = font();
    // The point value is used as a pixel size, rounded and kept at least 1.
    f.setPixelSize(qMax(1, qRound(points)));
    f.setBold(bold);
    setFont(f);
    updateGeometry();
}

void QpButton::setTitleAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void QpButton::setTitleWraps(bool wraps) {
    m_wraps = wraps;
    updateGeometry();
    update();
}

void QpButton::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    update();
}

void QpButton::setEnlargeEdge(qreal edge) { setEnlargeEdge(edge, edge, edge, edge); }

void QpButton::setEnlargeEdge(qreal top, qreal right, qreal bottom, qreal left) {
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    m_left = left;
    // Setting edges installs the filter on the current parent; changeEvent moves it when the
    // parent changes.
    watchParent();
}

QRectF QpButton::enlargedRect() const {
    const QRectF b = QRectF(rect());
    // All four edges must be set for the margin to apply; with any one unset the plain rect is
    // used.
    if (!m_top || !m_right || !m_bottom || !m_left) return b;
    // For example, a 44 by 30 button with 10 on every edge gets (-10, -10, 64, 50).
    return QRectF(b.x() - *m_left, b.y() - *m_top, b.width() + *m_left + *m_right, b.height() + *m_top + *m_bottom);
}

bool QpButton::pointInside(const QPointF& point) const {
    const QRectF grown = enlargedRect();
    if (grown == QRectF(rect())) return QRectF(rect()).contains(point);
    return grown.contains(point);
}

// QAbstractButton asks this on press and release, so the enlarged margin also decides whether the
// release still counts as a click.
bool QpButton::hitButton(const QPoint& pos) const { return pointInside(QPointF(pos)); }

void QpButton::watchParent() {
    QWidget* p = parentWidget();
    if (p == m_watchedParent) return;
    // The old parent's filter is removed first, so only one parent forwards events at a time.
    if (m_watchedParent) m_watchedParent->removeEventFilter(this);
    m_watchedParent = p;
    if (p) p->installEventFilter(this);
}

void QpButton::mouseReleaseEvent(QMouseEvent* event) {
    // A left release that QpTouch::isTap does not accept only lifts the button, so no clicked
    // signal fires.
    if (event->button() == Qt::LeftButton && !QpTouch::isTap(event)) {
        setDown(false);
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void QpButton::changeEvent(QEvent* event) {
    // Re-watching is needed only when edges are set or a parent was already watched.
    if (event->type() == QEvent::ParentChange && (m_top || m_watchedParent)) watchParent();
    QAbstractButton::changeEvent(event);
}

bool QpButton::eventFilter(QObject* watched, QEvent* event) {
    // A hidden or disabled button does not take margin presses.
    if (watched != m_watchedParent || !isVisible() || !isEnabled())
        return QAbstractButton::eventFilter(watched, event);
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    const QPointF local = me->position() - QPointF(pos());
    if (t == QEvent::MouseButtonPress) {
        // Presses inside the button's own rect reach it directly, so only presses in the enlarged
        // margin are taken here.
        if (me->button() != Qt::LeftButton || rect().contains(local.toPoint()) || !pointInside(local)) return false;
        // Once a margin press is taken, the following moves and the release go to the button too,
        // even if they leave the margin.
        m_forwarding = true;
    } else if (!m_forwarding) {
        return false;
    }
    if (t == QEvent::MouseButtonRelease) m_forwarding = false;
    QMouseEvent forwarded(t, local, me->scenePosition(), me->globalPosition(), me->button(), me->buttons(),
                          me->modifiers());
    switch (t) {
    case QEvent::MouseButtonPress: mousePressEvent(&forwarded); break;
    case QEvent::MouseMove: mouseMoveEvent(&forwarded); break;
    default: mouseReleaseEvent(&forwarded); break;
    }
    // Forwarded events are consumed, so the parent does not also handle them.
    return true;
}

QSize QpButton::titleSize(int maxWidth) const {
    const QString t = currentTitle();
    if (t.isEmpty()) return QSize(0, 0);
    const QFontMetrics fm(font());
    if (m_wraps) {
        const QRect r = fm.boundingRect(QRect(0, 0, maxWidth > 0 ? maxWidth : 10000, 10000),
                                        int(Qt::TextWordWrap | Qt::AlignCenter), t);
        return r.size();
    }
    return QSize(fm.horizontalAdvance(t), fm.height());
}

QSize QpButton::sizeHint() const {
    const QSize img = currentImage().isNull() ? QSize(0, 0) : currentImage().deviceIndependentSize().toSize();
    const QSize txt = titleSize();
    const int w = img.width() + txt.width() + (txt.width() > 0 ? 8 : 0);
    // The title gets 8 px of extra width and height. For example, a 20 by 20 image with a 50 by 16
    // title gives 78 by 24.
    const int h = qMax(img.height(), txt.height() > 0 ? txt.height() + 8 : 0);
    // Never smaller than 1 by 1, so an empty button still has a valid hint.
    return QSize(qMax(w, 1), qMax(h, 1));
}

QRect QpButton::imageRectForContentRect(const QRect& content) const {
    const QImage img = currentImage();
    if (img.isNull()) return QRect();
    const QSize is = img.deviceIndependentSize().toSize();
    const QSize ts = titleSize(content.width() - is.width());
    const int total = is.width() + ts.width();
    // The image and title are centred as one group with the image on the left. In 100 px of
    // content, a 20 px image and a 50 px title give a total of 70, so the image starts at 15.
    const int x = content.x() + (content.width() - total) / 2;
    return QRect(x, content.y() + (content.height() - is.height()) / 2, is.width(), is.height());
}

QRect QpButton::titleRectForContentRect(const QRect& content) const {
    const QImage img = currentImage();
    const QSize is = img.isNull() ? QSize(0, 0) : img.deviceIndependentSize().toSize();
    if (is.isEmpty()) return content;
    const QSize ts = titleSize(content.width() - is.width());
    const int total = is.width() + ts.width();
    const int x = content.x() + (content.width() - total) / 2 + is.width();
    // In the same example the title starts at 35 and keeps its 50 px; a title too long for the
    // content is cut to the space left.
    return QRect(x, content.y(), qMax(0, qMin(ts.width(), content.right() - x + 1)), content.height());
}

void QpButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_background.isValid() && m_background.alpha() > 0) p.fillRect(rect(), m_background);
    const QImage bg = currentBackgroundImage();
    if (!bg.isNull()) p.drawImage(QRectF(rect()), bg);
    // The opacity applies only to the image and title painted after it; the background stays at
    // full strength.
    if (isDown()) p.setOpacity(0.6);
    const QImage img = currentImage();
    if (!img.isNull()) p.drawImage(QRectF(imageRectForContentRect(rect())), img);
    const QString t = currentTitle();
    if (!t.isEmpty()) {
        p.setPen(currentTitleColor().isValid() ? currentTitleColor() : QpSystemStyle::kText);
        p.setFont(font());
        const QRect tr = titleRectForContentRect(rect());
        // With an image the title is left-aligned in its rect, right after the image; the caller's
        // alignment is used only without an image.
        const int flags = int(img.isNull() ? m_alignment : (Qt::AlignLeft | Qt::AlignVCenter)) |
                          (m_wraps ? int(Qt::TextWordWrap) : 0);
        // Wrapped titles are drawn as they are; single-line titles are elided to the title rect's
        // width.
        if (m_wraps) p.drawText(tr, flags, t);
        else p.drawText(tr, flags, QFontMetrics(font()).elidedText(t, Qt::ElideRight, tr.width()));
    }
}
