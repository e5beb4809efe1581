#pragma once
#include "QpModelPickUp.h"
#include "QpPickAddressCell.h"
#include "QpPickUpChooseDelegate.h"
#include "QpRegionMenuViewController.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include <QVariant>

class QpTableView;

// A merchant's pick-up places in the districts of the selected city: "选择自提点" (a row tap tells
// the receiver, a typed QpPickUpChooseReceiver, and pops) or "查看自提点" (view only).
// The menu holds the city's province alone, the city alone, and "全部区域" (region id 2) before
// the city's districts; showing the titles on opening counts as choosing "全部区域", so the places
// load at once. Each row's call button dials the place. A failed load keeps the rows.
class QpPickUpPlaceViewController : public QpRegionMenuViewController,
                                    public QpTableViewDataSource,
                                    public QpTableViewDelegate,
                                    public QpPickAddressCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariant merchantId READ merchantId WRITE setMerchantId)
    Q_PROPERTY(bool isCanChoose READ isCanChoose WRITE setIsCanChoose)
    Q_PROPERTY(QpPickUpChooseReceiver receiver READ receiver WRITE setReceiver)
public:
    using PlaceList = QList<QpModelRef<QpModelPickUpItem>>;
    static constexpr qint64 kRequestDelayMs = 500;
    static constexpr qint64 kAllDistricts = 2;

    QpPickUpPlaceViewController();

    QVariant merchantId() const { return m_merchantId; }
    void setMerchantId(const QVariant& id) { m_merchantId = id; }
    bool isCanChoose() const { return m_canChoose; }
    void setIsCanChoose(bool can) { m_canChoose = can; }
    QpPickUpChooseReceiver receiver() const { return m_receiver; }
    void setReceiver(const QpPickUpChooseReceiver& receiver) { m_receiver = receiver; }
    QString cityId() const { return m_cityId; }
    PlaceList pickUpAddressPlace() const { return m_places; }
    QpTableView* tableView() const { return m_table; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void menuDidSelectRowAtIndexPath(QpDropDownMenu* menu, int column, int row) override;
    void phoneClick(const QpIndexPath& indexPath) override;

    int numberOfRowsInSection(QpTableView*, int) override { return int(m_places.size()); }
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView*, int) override { return 0.01; }
    qreal heightForFooterInSection(QpTableView*, int) override { return 0.01; }
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadPlaces(const QpModelRef<QpModelRegion>& district);

    QVariant m_merchantId;
    bool m_canChoose = false;
    QpPickUpChooseReceiver m_receiver;
    QString m_cityId;
    PlaceList m_places;
    QWidget* m_bgView = nullptr;
    QpTableView* m_table = nullptr;
};
