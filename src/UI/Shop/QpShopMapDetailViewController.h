#pragma once
#include <QVariant>
#include "QpBaseViewController.h"
#include "QpMapViewDelegate.h"

class QpMapView;

// "门店地图" of one store: one pin at `coordinate` (see QpShopMapCoordinate for the forms it takes and
// the default position for a store without one), zoom 15.
class QpShopMapDetailViewController : public QpBaseViewController, public QpMapViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariant coordinate READ coordinate WRITE setCoordinate)
public:
    explicit QpShopMapDetailViewController(QWidget* parent = nullptr);

    QVariant coordinate() const { return m_coordinate; }
    void setCoordinate(const QVariant& coordinate) { m_coordinate = coordinate; }
    QpMapView* ibMap() const { return m_map; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    QpAnnotationView* viewForAnnotation(QpMapView* mapView, const std::shared_ptr<QpAnnotation>& annotation) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVariant m_coordinate;
    QpMapView* m_map = nullptr;
};
