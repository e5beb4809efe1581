#pragma once
#include <QHash>
#include <QList>
#include <QPointF>
#include <QWidget>
#include <memory>
#include <optional>
#include "QpLocationCoordinate.h"
#include "QpMapViewDelegate.h"
#include "QpWeakDelegate.h"

class QpAnnotation;
class QpAnnotationView;

// The map package's map view, drawn here: the world in Web-Mercator at a zoom level (256 pixels
// for the world at level 0, doubled per level) around a centre. There are no tiles offline; it
// paints a plain ground, a graticule, a scale bar and the labelled places of the geocoding
// stand-in (QpGeoCodeSearch::places()), with one view per annotation on top. A drag pans.
class QpMapView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 3;
    static constexpr double kMaxZoom = 19;

    explicit QpMapView(QWidget* parent = nullptr);
    ~QpMapView() override;

    QpMapViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpMapViewDelegate* delegate) { m_delegate.set(delegate); }

    QpLocationCoordinate centerCoordinate() const { return m_center; }
    void setCenterCoordinate(const QpLocationCoordinate& center, bool animated = false);
    double zoomLevel() const { return m_zoom; }
    void setZoomLevel(double zoom);   // clamped to kMinZoom..kMaxZoom

    // Annotations in the order they were added; each gets its view from the delegate when added.
    void addAnnotation(const std::shared_ptr<QpAnnotation>& annotation);
    void removeAnnotation(const std::shared_ptr<QpAnnotation>& annotation);
    QList<std::shared_ptr<QpAnnotation>> annotations() const { return m_annotations; }
    QpAnnotationView* viewForAnnotation(const std::shared_ptr<QpAnnotation>& annotation) const;
    // A view of the pool with that identifier (it leaves the pool), or nullptr.
    QpAnnotationView* dequeueReusableAnnotationViewWithIdentifier(const QString& identifier);

    // Where a coordinate lies in the view's own coordinates, and the reverse.
    QPointF convertCoordinate(const QpLocationCoordinate& coordinate) const;
    QpLocationCoordinate convertPoint(const QPointF& point) const;
    // Metres per pixel at the centre.
    double metresPerPixel() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF worldPoint(const QpLocationCoordinate& coordinate) const;   // pixels of the whole world
    QpLocationCoordinate worldCoordinate(const QPointF& point) const;
    double worldSize() const;
    void placeViews();
    void place(QpAnnotationView* view, const QpLocationCoordinate& coordinate);

    QpWeakDelegate<QpMapViewDelegate> m_delegate;
    QpLocationCoordinate m_center{31.235577, 121.479563};
    double m_zoom = 12;
    QList<std::shared_ptr<QpAnnotation>> m_annotations;
    QHash<const QpAnnotation*, QpAnnotationView*> m_views;
    QList<QpAnnotationView*> m_pool;
    std::optional<QPointF> m_dragFrom;
};
