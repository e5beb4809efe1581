#pragma once
#include <memory>

class QpAnnotation;
class QpAnnotationView;
class QpMapView;

// What a map asks of its owner. viewForAnnotation answers the view that shows an annotation, made
// or taken from the map's pool (dequeueReusableAnnotationViewWithIdentifier); nullptr gives the
// map's default view, a red pin.
class QpMapViewDelegate {
public:
    virtual ~QpMapViewDelegate() = default;
    virtual QpAnnotationView* viewForAnnotation(QpMapView* mapView, const std::shared_ptr<QpAnnotation>& annotation) {
        (void)mapView;
        (void)annotation;
        return nullptr;
    }
};
