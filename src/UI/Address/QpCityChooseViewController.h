#pragma once
#include "QpAreaChooseDelegate.h"
#include "QpRegionMenuViewController.h"

// The region chooser of the address form ("选择城市"): province, city and district columns, each
// led by its placeholder ("选择省份", "选择城市", "选择区域"). Choosing a province fills the cities,
// a city the districts; choosing a district tells the receiver (`receiver`, a typed QpAreaChooseReceiver)
// "province/city/district" with the district's id and pops. It starts blank,
// or at the district whose id is `areaId`; an id that is not a whole number, that the database
// lacks, or whose city or province is missing starts blank.
class QpCityChooseViewController : public QpRegionMenuViewController {
    Q_OBJECT
    Q_PROPERTY(QString areaId READ areaId WRITE setAreaId)
    Q_PROPERTY(QpAreaChooseReceiver receiver READ receiver WRITE setReceiver)
public:
    static const QString kProvincePlaceholder;
    static const QString kCityPlaceholder;
    static const QString kAreaPlaceholder;

    QpCityChooseViewController();

    QString areaId() const { return m_areaId; }
    void setAreaId(const QString& areaId) { m_areaId = areaId; }
    QpAreaChooseReceiver receiver() const { return m_receiver; }
    void setReceiver(const QpAreaChooseReceiver& receiver) { m_receiver = receiver; }
    QString provinceId() const { return m_provinceId; }
    QString cityId() const { return m_cityId; }
    bool isLocalSet() const { return m_isLocalSet; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void menuDidSelectRowAtIndexPath(QpDropDownMenu* menu, int column, int row) override;
    // Puts each column's placeholder at its row 0 unless it is there.
    void updateDateSource();

protected:
    void setTitleChoose() override;

private:
    void blankStart();
    bool startAt(qint64 districtId);

    QString m_areaId;
    QpAreaChooseReceiver m_receiver;
    QString m_provinceId;
    QString m_cityId;
    bool m_isLocalSet = false;
};
