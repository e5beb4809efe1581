/*
 * Turns the loosely typed coordinate values that the store screens pass around into one
 * QpLocationCoordinate, and builds the pin view that both store maps return for point annotations.
 * When a value cannot be read as a usable position, the map service's default position is used
 * instead.
 */
#include "QpShopMapCoordinate.h"
#include "QpAnnotation.h"
#include "QpAnnotationView.h"
#include "QpMapService.h"
#include "QpMapView.h"
#include <QPointF>
#include <QVariantList>
#include <QVariantMap>

using namespace Qt::StringLiterals;

QpLocationCoordinate QpShopMapCoordinate::read(const QVariant& value) {
    std::optional<QpLocationCoordinate> c;
    // The QVariant's stored type picks the branch, and a value of any other type leaves c empty.
    // For example, QPointF(30.5, 120.1) reads as latitude 30.5 and longitude 120.1.
    if (value.canConvert<QpLocationCoordinate>() && value.metaType() == QMetaType::fromType<QpLocationCoordinate>()) {
        c = value.value<QpLocationCoordinate>();
    } else if (value.metaType() == QMetaType::fromType<QPointF>()) {
        const QPointF p = value.toPointF();
        c = QpLocationCoordinate{p.x(), p.y()};
    } else if (value.metaType() == QMetaType::fromType<QVariantList>() && value.toList().size() == 2) {
        const QVariantList pair = value.toList();
        c = QpLocationCoordinate{pair.at(0).toDouble(), pair.at(1).toDouble()};
    } else if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        const QVariantMap map = value.toMap();
        c = QpLocationCoordinate{map.value(u"latitude"_s).toDouble(), map.value(u"longitude"_s).toDouble()};
    }
    // An empty, invalid or negative reading, or exactly (0, 0), gives the default position.
    if (!c || !c->isValid() || c->latitude < 0 || c->longitude < 0 || (c->latitude == 0 && c->longitude == 0))
        return QpMapService::kDefaultLocation;
    return *c;
}

QpAnnotationView* QpShopMapCoordinate::pinView(QpMapView* mapView, const std::shared_ptr<QpAnnotation>& annotation) {
    if (!dynamic_cast<QpPointAnnotation*>(annotation.get())) return nullptr;
    const QString identifier = u"myAnnotation"_s;
    // A pin the map has queued under this identifier is reused; its annotation is set again below
    // because it may still carry another store's.
    auto* pin = qobject_cast<QpPinAnnotationView*>(mapView->dequeueReusableAnnotationViewWithIdentifier(identifier));
    if (!pin) pin = new QpPinAnnotationView(annotation, identifier);
    pin->setAnnotation(annotation);
    pin->setPinColor(0);
    pin->setAnimatesDrop(true);
    return pin;
}
