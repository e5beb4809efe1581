/*
 * Shows one store's position. When the view loads it creates a map centred on the coordinate
 * property, with a single pin there, and the map fills the screen on each resize. The coordinate
 * is read only in viewDidLoad, so it must be set before the view loads.
 */
#include "QpShopMapDetailViewController.h"
#include "QpAnnotation.h"
#include "QpMapView.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpShopMapCoordinate.h"
#include <QResizeEvent>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpShopMapDetailViewController, QpStoryboards::Shop);

namespace {
constexpr double kZoom = 15;
}

QpShopMapDetailViewController::QpShopMapDetailViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::ShopMapDetail.nameString());
}

void QpShopMapDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_map = new QpMapView(this);
    m_map->setObjectName(u"ibMap"_s);
    m_map->setDelegate(this);
    m_map->setZoomLevel(kZoom);
    // The same reading both centres the map and places the pin, so a store without a position
    // shows its pin at the default location.
    const QpLocationCoordinate coordinate = QpShopMapCoordinate::read(m_coordinate);
    m_map->setCenterCoordinate(coordinate);
    auto annotation = std::make_shared<QpPointAnnotation>();
    annotation->setCoordinate(coordinate);
    m_map->addAnnotation(annotation);
}

void QpShopMapDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"门店地图"_s);
}

QpAnnotationView* QpShopMapDetailViewController::viewForAnnotation(QpMapView* mapView,
                                                                   const std::shared_ptr<QpAnnotation>& annotation) {
    // Point annotations get the shared dropping pin; any other annotation gets nullptr.
    return QpShopMapCoordinate::pinView(mapView, annotation);
}

void QpShopMapDetailViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // m_map exists only after viewDidLoad, so a resize before that is skipped.
    if (m_map) m_map->setGeometry(rect());
}
