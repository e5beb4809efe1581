#pragma once
#include <QVariant>
#include <memory>
#include "QpLocationCoordinate.h"

class QpAnnotation;
class QpAnnotationView;
class QpMapView;

// Coordinates handed to the store maps. A value is a QpLocationCoordinate, a QPointF (x latitude,
// y longitude), a list of two numbers (latitude, longitude) or a map with "latitude" and
// "longitude". A store without a position (a negative latitude or longitude, both at 0, or a value
// that is none of these) is shown at the location service's default position.
namespace QpShopMapCoordinate {
QpLocationCoordinate read(const QVariant& value);
// The store maps' view of a point annotation: a red pin that drops, reused by "myAnnotation";
// nullptr (the map's default) for any other annotation.
QpAnnotationView* pinView(QpMapView* mapView, const std::shared_ptr<QpAnnotation>& annotation);
}
