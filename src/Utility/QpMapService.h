#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "QpGeoCodeSearchDelegate.h"
#include "QpLocationCoordinate.h"
#include "QpLocationServiceDelegate.h"
#include "QpMapGeneralDelegate.h"

class QpGeoCodeSearch;
class QpLocationService;
class QpMapManager;

// The process-wide source of the user's position: one fix per request, turned into an address
// and a city by reverse geocoding. Screens read the last results, mostly inside their callbacks.
// Every request gets one callback: with the address, the city and the fix, or with nothing for
// both when no fix could be had. Main thread only.
class QpMapService : public QObject,
                     public QpMapGeneralDelegate,
                     public QpLocationServiceDelegate,
                     public QpGeoCodeSearchDelegate {
    Q_OBJECT
public:
    using Block = std::function<void(const QString& address, const QString& city, const QpLocationCoordinate& location)>;

    static const QpLocationCoordinate kDefaultLocation;   // 31.235577, 121.479563

    // The one service, made and started on first use.
    static QpMapService* instance();

    // A service at the default location that has not started the map package yet.
    explicit QpMapService(QObject* parent = nullptr);
    ~QpMapService() override;

    // Starts the map package with the access key of the settings file, asks for location
    // authorisation, makes the location service and the geocode search, and takes a first fix.
    // False (and nothing more is made) when the package refuses the key.
    bool start();
    bool start(const QString& accessKey);
    // The access key of the settings file ("map-access-key").
    static QString accessKey();

    // Stores the callback (replacing an earlier one) and starts locating.
    void startOnceLocationWithBlock(Block block);
    void stopLocation();

    QpLocationCoordinate location() const { return m_location; }
    QString address() const { return m_address; }   // null before the first geocoding, after a failed one
    QString city() const { return m_city; }
    Block block() const { return m_block; }
    bool isGettingPosision() const { return m_isGettingPosision; }
    QpLocationService* locationService() const { return m_locationService; }
    QpGeoCodeSearch* geoCodeSearch() const { return m_geoCodeSearch; }
    QpMapManager* mapManager() const { return m_mapManager.get(); }

    // Reports of the package.
    void didUpdateUserLocation(QpLocationService* service, const QpUserLocation& userLocation) override;
    void didFailToLocateUserWithError(QpLocationService* service, const QString& error) override;
    void onGetReverseGeoCodeResult(QpGeoCodeSearch* searcher, const QpReverseGeoCodeResult& result, int error) override;

private:
    void answer(QString address, QString city);
    std::unique_ptr<QpMapManager> m_mapManager;
    QpLocationService* m_locationService = nullptr;   // children of the service
    QpGeoCodeSearch* m_geoCodeSearch = nullptr;
    QpLocationCoordinate m_location = kDefaultLocation;
    QString m_address;
    QString m_city;
    Block m_block;
    bool m_isGettingPosision = false;
    quint64 m_request = 0;
};
