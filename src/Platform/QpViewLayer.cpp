/*
 * Gives a widget a layer that paints sublayers and a border over the view and can clip the view to
 * rounded corners. The layer is a QObject child of its view, found again by object name, and it
 * watches the view through an event filter. Drawing goes through a transparent overlay child
 * widget, made on the first update() and kept above the view's other children. Clipping goes
 * through a graphics effect set on the view. Both helpers hold the layer weakly.
 */
#include "QpViewLayer.h"
#include "QpLayer.h"
#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QWidget>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr const char* kLayerName = "qpViewLayer";

// Draws the border and the sublayers above the view's children; never takes touches.
class LayerOverlay : public QWidget {
public:
    LayerOverlay(QpViewLayer* layer, QWidget* view) : QWidget(view), m_layer(layer) {
        setObjectName(u"qpLayerOverlay"_s);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(view->rect());
    }

protected:
    // Sublayers are filled first, in list order, so the border lands on top of them. Hidden
    // sublayers and those without a valid background colour draw nothing.
    void paintEvent(QPaintEvent*) override {
        if (!m_layer) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal px = 1.0 / devicePixelRatioF();
        for (QpLayer* sub : m_layer->sublayers()) {
            if (sub->isHidden() || !sub->backgroundColor().isValid()) continue;
            QRectF f = sub->frame();
            // At least one whole device pixel, so hairlines stay crisp on low-density screens.
            if (f.height() > 0 && f.height() <= px) f = QRectF(f.x(), std::floor(f.y() / px) * px, f.width(), px);
            // On a ratio-2 screen px is 0.5. A frame 0.3 wide at x 10.3 becomes 0.5 wide at x =
            // floor(20.6) * 0.5 = 10.0, on the device-pixel grid.
            if (f.width() > 0 && f.width() <= px) f = QRectF(std::floor(f.x() / px) * px, f.y(), px, f.height());
            p.fillRect(f, sub->backgroundColor());
        }
        const qreal bw = m_layer->borderWidth();
        if (bw > 0 && m_layer->borderColor().isValid() && m_layer->borderColor().alpha() > 0) {
            const qreal w = qMax(bw, px);
            QPen pen(m_layer->borderColor(), w);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // The pen is centred on the path, so insetting by half its width keeps the whole
            // stroke inside the view. Shrinking the radius by the same half makes the stroke's
            // outer edge follow the corner radius: radius 8 with width 2 strokes a path of radius
            // 7.
            const QRectF r = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
            const qreal radius = qMax<qreal>(0, m_layer->cornerRadius() - w / 2);
            p.drawRoundedRect(r, radius, radius);
        }
    }

private:
    QPointer<QpViewLayer> m_layer;
};

// Clips a view and its children to the layer's rounded bounds with a smooth edge. A region mask keeps
// or drops whole pixels, which leaves a stair-stepped rim; here the view is drawn offscreen and only
// the rounded shape of it, antialiased, reaches the screen.
class RoundedBoundsClip : public QGraphicsEffect {
public:
    RoundedBoundsClip(QpViewLayer* layer, QWidget* view) : QGraphicsEffect(view), m_layer(layer) {}

protected:
    // The view is rendered offscreen, and a black rounded rectangle is painted into a transparent
    // image of the same pixel ratio. The source is then composited with SourceIn, so only its
    // pixels under the shape survive, and the antialiased rim scales their alpha. Once the layer
    // is gone the radius is 0 and the whole rectangle passes.
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (source.isNull()) return;
        const qreal radius = m_layer ? m_layer->cornerRadius() : 0;
        QImage shaped(source.size(), QImage::Format_ARGB32_Premultiplied);
        shaped.setDevicePixelRatio(source.devicePixelRatio());
        shaped.fill(Qt::transparent);
        {
            QPainter p(&shaped);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRoundedRect(QRectF(QPointF(0, 0), source.deviceIndependentSize()), radius, radius);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.drawPixmap(0, 0, source);
        }
        painter->drawImage(offset, shaped);
    }

private:
    QPointer<QpViewLayer> m_layer;
};
}

QpViewLayer::QpViewLayer(QWidget* view) : QObject(view), m_view(view) {
    setObjectName(QLatin1String(kLayerName));
    view->installEventFilter(this);
}

// Only a direct child with the layer's object name counts, so a layer of a nested widget is never
// returned for its ancestor.
QpViewLayer* QpViewLayer::of(QWidget* view, bool create) {
    if (!view) return nullptr;
    auto* layer = view->findChild<QpViewLayer*>(QLatin1String(kLayerName), Qt::FindDirectChildrenOnly);
    if (!layer && create) layer = new QpViewLayer(view);
    return layer;
}

QWidget* QpViewLayer::overlay() {
    // Made lazily and made again if it was destroyed; raised so it stacks above the children the
    // view already has.
    if (!m_overlay && m_view) {
        m_overlay = new LayerOverlay(this, m_view);
        m_overlay->show();
        m_overlay->raise();
    }
    return m_overlay;
}

void QpViewLayer::setCornerRadius(qreal radius) {
    m_radius = qMax<qreal>(0, radius);
    updateMask();
    update();
}

void QpViewLayer::setMasksToBounds(bool masks) {
    m_masks = masks;
    updateMask();
}

void QpViewLayer::setBorderWidth(qreal width) {
    m_borderWidth = qMax<qreal>(0, width);
    update();
}

void QpViewLayer::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

QList<QpLayer*> QpViewLayer::sublayers() const {
    QList<QpLayer*> out;
    for (const auto& l : m_sublayers)
        if (l) out.append(l.data());
    return out;
}

void QpViewLayer::addSublayer(QpLayer* layer) {
    if (!layer) return;
    // A layer held by a different superlayer is detached there first. Added again to this one, it
    // keeps its place, because the duplicate check below skips it.
    if (layer->m_superlayer && layer->m_superlayer != this) layer->m_superlayer->removeSublayer(layer);
    layer->setParent(this);
    layer->m_superlayer = this;
    m_sublayers.removeAll(nullptr);
    if (!m_sublayers.contains(layer)) m_sublayers.append(layer);
    layer->layoutSublayers();
    update();
}

void QpViewLayer::removeSublayer(QpLayer* layer) {
    if (!layer || layer->m_superlayer != this) return;
    m_sublayers.removeAll(layer);
    layer->m_superlayer = nullptr;
    // The removed layer is scheduled for deletion, so a caller must not keep using it.
    layer->deleteLater();
    update();
}

void QpViewLayer::layoutSublayers() {
    for (QpLayer* l : sublayers()) l->layoutSublayers();
    update();
}

void QpViewLayer::update() {
    // Creates the overlay when needed, then resyncs it to the view's current size.
    if (QWidget* o = overlay()) {
        o->setGeometry(m_view->rect());
        o->raise();
        o->update();
    }
}

void QpViewLayer::updateMask() {
    if (!m_view) return;
    auto* clip = dynamic_cast<RoundedBoundsClip*>(m_view->graphicsEffect());
    // The clip is installed only when the view has no graphics effect yet, and only a
    // RoundedBoundsClip is ever removed, so any other effect on the view is left alone.
    if (m_masks && m_radius > 0) {
        if (clip) clip->update();
        else if (!m_view->graphicsEffect()) m_view->setGraphicsEffect(new RoundedBoundsClip(this, m_view));
    } else if (clip) {
        m_view->setGraphicsEffect(nullptr);
    }
}

bool QpViewLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view) {
        if (event->type() == QEvent::Resize) {
            updateMask();
            layoutSublayers();
        } else if (event->type() == QEvent::ChildAdded && m_overlay) {
            m_overlay->raise();
        }
    }
    return false;
}
