#pragma once
#include <QVariantList>
#include "QpBaseViewController.h"
#include "QpMapViewDelegate.h"

class QpButton;
class QpLabel;
class QpMapView;
class QpTransformView;

// "门店地图" of a store list: one pin per entry of `list` in order (each entry a coordinate as
// QpShopMapCoordinate reads it), ending centred on the last; the current address below, with a
// button that locates again (it spins until the fix answers).
class QpShopMapListViewController : public QpBaseViewController, public QpMapViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariantList list READ list WRITE setList)
public:
    static constexpr int kBarHeight = 48;

    explicit QpShopMapListViewController(QWidget* parent = nullptr);

    QVariantList list() const { return m_list; }
    void setList(const QVariantList& list) { m_list = list; }
    QpMapView* ibMap() const { return m_map; }
    QpLabel* ibLocName() const { return m_locName; }
    QpTransformView* relocateSpinner() const { return m_spinner; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    QpAnnotationView* viewForAnnotation(QpMapView* mapView, const std::shared_ptr<QpAnnotation>& annotation) override;
    void actionLoaction(QpTransformView* spinner);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVariantList m_list;
    QpMapView* m_map = nullptr;
    QWidget* m_bar = nullptr;
    QpLabel* m_locName = nullptr;
    QpButton* m_relocate = nullptr;
    QpTransformView* m_spinner = nullptr;
};
