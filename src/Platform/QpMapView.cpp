/*
 * Draws a Web-Mercator map without tiles: a graticule, the places of the geocoding table and a
 * scale bar, with annotation views laid over it. Every coordinate passes through a world plane
 * whose side is worldSize pixels. convertCoordinate and convertPoint shift that plane so that
 * m_center sits at the widget's middle. Changing the centre or zoom, resizing and dragging all end
 * in placeViews and a repaint, so the annotation views follow the map. Removed views that have a
 * reuse identifier wait in m_pool until they are dequeued.
 */
#include "QpMapView.h"
#include "QpTouch.h"
#include "QpAnimation.h"
#include "QpAnnotation.h"
#include "QpAnnotationView.h"
#include "QpGeoCodeSearch.h"
#include "QpSystemStyle.h"
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr double kTileSize = 256;
constexpr double kEarthCircumference = 40075016.686;   // metres at the equator
constexpr double kMaxLatitude = 85.05112878;           // the Web-Mercator square
constexpr int kScaleBarTarget = 80;                     // pixels the scale bar aims for

// 1, 2 or 5 times a power of ten, the largest not above `value`.
double niceStep(double value) {
    // For 137 the power is 100, and 5·100 and 2·100 are both too big, so 100 is returned; for
    // 0.1373 the result is 0.1.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double m : {5.0, 2.0, 1.0})
        if (m * power <= value) return m * power;
    return power;
}
}  // namespace

QpMapView::QpMapView(QWidget* parent) : QWidget(parent) {
    setObjectName(u"qpMapView"_s);
    QpTouch::setOwnsDrags(this);   // the map pans under the finger in every direction
    // The background is not auto-filled because paintEvent fills the whole rect itself.
    setAutoFillBackground(false);
}

QpMapView::~QpMapView() = default;

// Zoom 0 gives 256 pixels for the whole world; zoom 10 gives 262144.
double QpMapView::worldSize() const { return kTileSize * std::pow(2.0, m_zoom); }

QPointF QpMapView::worldPoint(const QpLocationCoordinate& c) const {
    // Clamping to the Mercator square keeps y finite near the poles.
    const double lat = std::clamp(c.latitude, -kMaxLatitude, kMaxLatitude) * M_PI / 180.0;
    const double size = worldSize();
    const double x = (c.longitude + 180.0) / 360.0 * size;
    // At zoom 0 the coordinate (0, 0) maps to (128, 128), the middle of the world plane.
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * size;
    return {x, y};
}

QpLocationCoordinate QpMapView::worldCoordinate(const QPointF& p) const {
    const double size = worldSize();
    const double lon = p.x() / size * 360.0 - 180.0;
    // This inverts the y formula of worldPoint.
    const double n = M_PI * (1.0 - 2.0 * p.y() / size);
    const double lat = std::atan(std::sinh(n)) * 180.0 / M_PI;
    return {lat, lon};
}

QPointF QpMapView::convertCoordinate(const QpLocationCoordinate& coordinate) const {
    return worldPoint(coordinate) - worldPoint(m_center) + QPointF(width() / 2.0, height() / 2.0);
}

QpLocationCoordinate QpMapView::convertPoint(const QPointF& point) const {
    return worldCoordinate(point - QPointF(width() / 2.0, height() / 2.0) + worldPoint(m_center));
}

double QpMapView::metresPerPixel() const {
    // The scale shrinks with cos(latitude) because Mercator stretches away from the equator; at
    // zoom 0 on the equator it is about 156,543 metres per pixel.
    return kEarthCircumference * std::cos(m_center.latitude * M_PI / 180.0) / worldSize();
}

void QpMapView::setCenterCoordinate(const QpLocationCoordinate& center, bool) {
    if (!center.isValid()) return;
    m_center = center;
    placeViews();
    update();
}

void QpMapView::setZoomLevel(double zoom) {
    // A zoom out of range is clamped, not refused.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    placeViews();
    update();
}

void QpMapView::addAnnotation(const std::shared_ptr<QpAnnotation>& annotation) {
    // Views are keyed by the annotation's address, so adding the same annotation again does
    // nothing.
    if (!annotation || m_views.contains(annotation.get())) return;
    m_annotations.append(annotation);
    QpAnnotationView* view = delegate() ? delegate()->viewForAnnotation(this, annotation) : nullptr;
    if (!view) view = new QpPinAnnotationView(annotation, QString());
    view->setAnnotation(annotation);
    view->setParent(this);
    // A view handed back by the delegate may still be in the pool; removing it there keeps one
    // view from being both in use and pooled.
    m_pool.removeAll(view);
    m_views.insert(annotation.get(), view);
    place(view, annotation->coordinate());
    view->show();
    auto* pin = qobject_cast<QpPinAnnotationView*>(view);
    if (pin && pin->animatesDrop()) {
        const QRect target = view->geometry();
        // The pin starts half the map's height plus its own height above its target and falls to
        // it over kDropMs.
        view->move(target.x(), target.y() - height() / 2 - target.height());
        // The map may move or resize while the pin falls: it lands where its point is then.
        QPointer<QpMapView> self(this);
        QPointer<QpAnnotationView> falling(view);
        QpAnimation::animateGeometry(view, target, QpPinAnnotationView::kDropMs, [self, falling](bool) {
            if (!self || !falling) return;
            if (const auto annotation = falling->annotation()) self->place(falling, annotation->coordinate());
        });
    }
}

void QpMapView::removeAnnotation(const std::shared_ptr<QpAnnotation>& annotation) {
    if (!annotation) return;
    m_annotations.removeAll(annotation);
    QpAnnotationView* view = m_views.take(annotation.get());
    if (!view) return;
    view->hide();
    // Views without a reuse identifier are deleted; the others are hidden and kept for dequeueing.
    if (view->reuseIdentifier().isEmpty()) view->deleteLater();
    else m_pool.append(view);
}

QpAnnotationView* QpMapView::viewForAnnotation(const std::shared_ptr<QpAnnotation>& annotation) const {
    return annotation ? m_views.value(annotation.get()) : nullptr;
}

QpAnnotationView* QpMapView::dequeueReusableAnnotationViewWithIdentifier(const QString& identifier) {
    // Takes the first pooled view with that identifier out of the pool; if there is none, nullptr
    // is returned and the caller makes a new view.
    for (qsizetype i = 0; i < m_pool.size(); ++i)
        if (m_pool.at(i)->reuseIdentifier() == identifier) return m_pool.takeAt(i);
    return nullptr;
}

void QpMapView::place(QpAnnotationView* view, const QpLocationCoordinate& coordinate) {
    const QPointF anchor = convertCoordinate(coordinate);
    // The view's bottom centre sits on the point.
    view->move(qRound(anchor.x() - view->width() / 2.0), qRound(anchor.y() - view->height()));
}

void QpMapView::placeViews() {
    for (const auto& annotation : m_annotations)
        if (QpAnnotationView* view = m_views.value(annotation.get())) place(view, annotation->coordinate());
}

void QpMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeViews();
}

void QpMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QpSystemStyle::kMapGround);

    // Graticule: lines of latitude and longitude about 100 pixels apart.
    const QpLocationCoordinate topLeft = convertPoint(QPointF(0, 0));
    const QpLocationCoordinate bottomRight = convertPoint(QPointF(width(), height()));
    const double degreesPerPixel = 360.0 / worldSize();
    // At zoom 10, 360/262144 degrees per pixel times 100 is about 0.137, so lines fall every 0.1
    // degrees.
    const double step = niceStep(degreesPerPixel * 100);
    painter.setPen(QPen(QpSystemStyle::kMapGrid, 1));
    // Longitude lines start at a multiple of step at or left of the view and stop at its right
    // edge; latitude lines below run from the bottom up because screen y grows southward.
    for (double lon = std::floor(topLeft.longitude / step) * step; lon <= bottomRight.longitude; lon += step) {
        // In Mercator, x depends only on longitude, so the centre latitude serves for every line.
        const double x = convertCoordinate({m_center.latitude, lon}).x();
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    for (double lat = std::floor(bottomRight.latitude / step) * step; lat <= topLeft.latitude; lat += step) {
        const double y = convertCoordinate({lat, m_center.longitude}).y();
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
    }

    // Places of the geocoding table that lie in view.
    QFont font = painter.font();
    font.setPointSizeF(QpSystemStyle::kFontSmall);
    painter.setFont(font);
    for (const QpGeoCodeSearch::Place& place : QpGeoCodeSearch::places()) {
        const QPointF p = convertCoordinate(place.centre);
        // A margin of 100 by 20 pixels lets a place just outside the view still show its label
        // reaching into it.
        if (!rect().adjusted(-100, -20, 100, 20).contains(p.toPoint())) continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QpSystemStyle::kMapPlace);
        painter.drawEllipse(p, 3, 3);
        painter.setPen(QpSystemStyle::kMapPlace);
        const QString name = place.detail.district.isEmpty() ? place.detail.city : place.detail.district;
        painter.drawText(p + QPointF(6, 4), name);
    }

    // Scale bar at the bottom left.
    const double metres = niceStep(metresPerPixel() * kScaleBarTarget);
    const double pixels = metres / metresPerPixel();
    const QPointF origin(10, height() - 12);
    painter.setPen(QPen(QpSystemStyle::kText, 2));
    painter.drawLine(origin, origin + QPointF(pixels, 0));
    painter.drawLine(origin, origin - QPointF(0, 5));
    painter.drawLine(origin + QPointF(pixels, 0), origin + QPointF(pixels, -5));
    const QString label = metres >= 1000 ? u"%1 km"_s.arg(metres / 1000) : u"%1 m"_s.arg(metres);
    painter.drawText(origin + QPointF(4, -6), label);
}

void QpMapView::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a drag; other buttons leave m_dragFrom as it was.
    if (event->button() == Qt::LeftButton) m_dragFrom = event->position();
}

void QpMapView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragFrom) return;
    const QPointF delta = event->position() - *m_dragFrom;
    m_dragFrom = event->position();
    // Subtracting the move shifts the centre against the pointer, so the ground follows the
    // pointer. m_dragFrom advances on every move, so each stretch of motion is applied once.
    m_center = worldCoordinate(worldPoint(m_center) - delta);
    placeViews();
    update();
}

// Clearing the start point makes any move that follows without a press do nothing.
void QpMapView::mouseReleaseEvent(QMouseEvent*) { m_dragFrom.reset(); }
