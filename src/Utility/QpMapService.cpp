/*
 * Keeps one QpMapService per process as a child of the application and starts it on first use.
 * start() brings up the map manager, then the location service and the geocode search, both
 * children that report back to this object, and asks for one fix. Each request stores a callback
 * and raises a request counter. A location report leads to reverse geocoding, and answer() hands
 * over the address, the city and the last fix once, clearing the waiting flag. Without a location
 * service, a queued call answers with nothing.
 */
#include "QpMapService.h"
#include "QpClock.h"
#include "QpDeviceInfo.h"
#include "QpGeoCodeSearch.h"
#include "QpLocationManager.h"
#include "QpLocationService.h"
#include "QpMapManager.h"
#include "QpPropertyList.h"
#include <QCoreApplication>

using namespace Qt::StringLiterals;

const QpLocationCoordinate QpMapService::kDefaultLocation{31.235577, 121.479563};

QpMapService* QpMapService::instance() {
    // The QPointer becomes null if the application deletes its child, and a later call then builds
    // a new service.
    static QPointer<QpMapService> shared;
    if (!shared) {
        shared = new QpMapService(QCoreApplication::instance());
        // The result of start() is not checked. After a refused key, m_locationService stays null,
        // so each request is answered with nothing through the queued path.
        shared->start();
    }
    return shared;
}

QpMapService::QpMapService(QObject* parent) : QObject(parent) {}

QpMapService::~QpMapService() = default;

QString QpMapService::accessKey() {
    // A missing file or a missing "map-access-key" entry gives an empty string.
    return QpPropertyList::fromResource(u"setting"_s, u"plist"_s)
        .toMap()
        .value(u"map-access-key"_s)
        .toString();
}

bool QpMapService::start() { return start(accessKey()); }

bool QpMapService::start(const QString& key) {
    // A second call never restarts anything: it reports whether the first start succeeded,
    // whatever key is passed now.
    if (m_mapManager) return m_mapManager->isStarted();
    m_mapManager = std::make_unique<QpMapManager>();
    if (!m_mapManager->start(key, this)) return false;
    // For example, "12.4" gives the section "12", and 12 >= 8, so authorisation is requested. An
    // empty version gives 0 and skips the request.
    if (QpDeviceInfo::systemVersion().section(QLatin1Char('.'), 0, 0).toFloat() >= 8) {
        QpLocationManager manager;
        manager.requestAlwaysAuthorization();
        manager.requestWhenInUseAuthorization();
    }
    m_locationService = new QpLocationService(this);
    m_locationService->setDelegate(this);
    m_geoCodeSearch = new QpGeoCodeSearch(this);
    m_geoCodeSearch->setDelegate(this);
    // The callback is empty, so this first fix only fills the location, the address and the city.
    startOnceLocationWithBlock({});
    return true;
}

void QpMapService::startOnceLocationWithBlock(Block block) {
    m_block = std::move(block);
    m_isGettingPosision = true;
    // The counter tags this request, so a queued answer from an earlier request is dropped once a
    // newer request has begun.
    const quint64 request = ++m_request;
    if (m_locationService) {
        m_locationService->startUserLocationService();
        return;
    }
    // Without the package no fix will come: the caller hears so rather than waiting for ever.
    QPointer<QpMapService> self(this);
    // The QPointer covers a service deleted before the queued call runs. The flag check skips the
    // call when an answer has already come.
    QpDispatch::async(this, [self, request]() {
        if (self && self->m_request == request && self->m_isGettingPosision) self->answer(QString(), QString());
    });
}

void QpMapService::stopLocation() {
    if (m_locationService) m_locationService->stopUserLocationService();
}

void QpMapService::didUpdateUserLocation(QpLocationService* service, const QpUserLocation& userLocation) {
    m_location = userLocation.coordinate;
    stopLocation();
    const QpLocationCoordinate fix = userLocation.coordinate;
    // For example, a fix with any coordinate at or below zero is geocoded at kDefaultLocation,
    // while m_location keeps the real fix that the callback receives.
    const QpLocationCoordinate point = (fix.latitude > 0 && fix.longitude > 0) ? fix : kDefaultLocation;
    // A true return means the search took the request and will report through
    // onGetReverseGeoCodeResult().
    if (m_geoCodeSearch && m_geoCodeSearch->reverseGeoCode(QpReverseGeoCodeOption{point})) return;
    // A point the search refuses names nothing, as a failed geocoding does.
    m_address = QString();
    m_city = QString();
    if (m_isGettingPosision) answer(m_address, m_city);
}

void QpMapService::didFailToLocateUserWithError(QpLocationService* service, const QString& error) {
    // The next request starts locating afresh; the earlier address and city are kept, and the
    // waiting caller is called with nothing.
    stopLocation();
    if (m_isGettingPosision) answer(QString(), QString());
}

void QpMapService::onGetReverseGeoCodeResult(QpGeoCodeSearch* searcher, const QpReverseGeoCodeResult& result,
                                             int error) {
    // A failed geocoding clears the address and the city, so readers never see an earlier place
    // for a new fix.
    if (error == QpGeoCodeSearch::NoError) {
        m_address = result.address;
        m_city = result.addressDetail.city;
    } else {
        m_address = QString();
        m_city = QString();
    }
    if (m_isGettingPosision) answer(m_address, m_city);
}

void QpMapService::answer(QString address, QString city) {
    // Cleared before the call, so that a callback may ask for the next fix.
    const Block block = m_block;
    m_isGettingPosision = false;
    // The call uses a copy of the callback, so a callback that starts a new request and replaces
    // m_block does not destroy the function that is running.
    if (block) block(address, city, m_location);
}
