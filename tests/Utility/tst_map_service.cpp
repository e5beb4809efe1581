/*
 * Drives QpMapService through its whole request cycle against the test doubles of the location and
 * geocoding packages, with simulated time moved on by QpTestEnvironment::advance. Each test builds
 * a service and starts it with a key, which at once asks for a first fix, then hands
 * startOnceLocationWithBlock a callback. Advancing by kFix delivers the fix, and advancing by
 * kGeocode more delivers the reverse-geocoded address and city to the callback. init and cleanup
 * rebuild the environment and reset the location manager's shared state, so providers, user
 * answers and authorization set by one test do not reach the next.
 */
#include "AppDelegate.h"
#include "QpGeoCodeSearch.h"
#include "QpLocationManager.h"
#include "QpLocationService.h"
#include "QpMapManager.h"
#include "QpMapService.h"
#include "QpTestEnvironment.h"
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// One callback invocation, copied out so a test can check each argument after the fact.
struct Call {
    QString address, city;
    QpLocationCoordinate location;
};

// Every callback a request received.
struct Recorder {
    // Held by shared pointer so the block handed to the service, and any copy of it, appends to
    // the same list the test reads, even if the service keeps the block after the Recorder goes
    // out of scope.
    std::shared_ptr<QList<Call>> calls = std::make_shared<QList<Call>>();
    // Each test gives every request its own recorder, so the call lists show which request was
    // answered and how often.
    QpMapService::Block block() const {
        auto c = calls;
        return [c](const QString& address, const QString& city, const QpLocationCoordinate& location) {
            c->append({address, city, location});
        };
    }
};

// The delays the doubles take before a fix and before a geocoding answer. Advancing by kFix alone
// shows the fix but not yet the callback, as fixIsGeocoded checks.
constexpr qint64 kFix = QpLocationService::kFixDelayMs;
constexpr qint64 kGeocode = QpGeoCodeSearch::kAnswerDelayMs;

// Replaces the position the location double reports, and std::nullopt makes every later fix fail
// with no position. The optional is captured by value, so the provider does not depend on the
// caller's variable.
void standAt(std::optional<QpLocationCoordinate> position) {
    QpLocationManager::setPositionProvider([position]() { return position; });
}
}  // namespace

class TestMapService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void defaultsBeforeAnyFix();
    void fixIsGeocoded_data();
    void fixIsGeocoded();
    void positionFromEnvironment_data();
    void positionFromEnvironment();
    void twoRequestsBeforeTheFixCallOnlyTheSecondOnce();
    void geocodingWithoutPendingRequestCallsNothing();
    void failedFixCallsBackWithNothing_data();
    void failedFixCallsBackWithNothing();
    void failedGeocodingClearsAndCallsBack();
    void callbackMayAskForTheNextFix();
    void refusedKeyMakesNoServiceButAnswers();
    void sharedInstanceStartsOnceWithTheSettingsKey();
    void delegateTellsMapPackageAboutForeground();

private:
    // Rebuilt in init and destroyed in cleanup, so each test function and each data row gets its
    // own root directory for files such as the position file of positionFromEnvironment.
    std::unique_ptr<QpTestEnvironment> m_env;
};

// Builds the environment first, then resets the manager, then marks the map package as in the
// foreground, which delegateTellsMapPackageAboutForeground takes as its starting state.
void TestMapService::init() {
    m_env = std::make_unique<QpTestEnvironment>();
    QpLocationManager::reset();
    QpMapManager::didForeGround();
}

// The manager is reset while the environment still exists, in the reverse order of init.
void TestMapService::cleanup() {
    QpLocationManager::reset();
    m_env.reset();
}

// Pins kDefaultLocation to these exact coordinates. Every failed or refused request below falls
// back to it, and its city is what the rows with no usable setting expect.
void TestMapService::defaultsBeforeAnyFix() {
    QpMapService service;
    QCOMPARE(service.location(), QpMapService::kDefaultLocation);
    QCOMPARE(service.location().latitude, 31.235577);
    QCOMPARE(service.location().longitude, 121.479563);
    QVERIFY(service.city().isNull());
    QVERIFY(service.address().isNull());
    // Started: a first fix is asked for at once, with nobody waiting for it.
    QVERIFY(service.start(u"Qp7mK2xR9tLw4NvB8cZe3HsA"_s));
    QVERIFY(service.isGettingPosision());
    QVERIFY(service.locationService()->isRunning());
    QVERIFY(service.city().isNull());
    QCOMPARE(service.location(), QpMapService::kDefaultLocation);
    // On a freshly reset manager, start leaves the status reading AuthorizedAlways.
    QCOMPARE(QpLocationManager::authorizationStatus(), QpLocationManager::AuthorizationStatus::AuthorizedAlways);
}

// Each row is a fix and the address and city the geocoding double should give for it. The first
// three rows, including the zero fix and the southern fix, all expect the default point's names.
// The fourth row lies in the same city but gets another address, so the address follows the fix
// and not only the city.
void TestMapService::fixIsGeocoded_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("city");
    QTest::newRow("default point") << 31.235577 << 121.479563 << u"上海市黄浦区南京东路"_s << u"上海市"_s;
    QTest::newRow("zero fix: default point named") << 0.0 << 0.0 << u"上海市黄浦区南京东路"_s << u"上海市"_s;
    QTest::newRow("southern fix: default point named") << -33.8688 << 151.2093 << u"上海市黄浦区南京东路"_s << u"上海市"_s;
    QTest::newRow("nearest centre in Shanghai") << 31.2250 << 121.5400 << u"上海市浦东新区世纪大道"_s << u"上海市"_s;
    QTest::newRow("Beijing") << 39.9100 << 116.4000 << u"北京市东城区东长安街"_s << u"北京市"_s;
    QTest::newRow("Guangzhou") << 23.1300 << 113.2700 << u"广东省广州市越秀区府前路"_s << u"广州市"_s;
    QTest::newRow("Suzhou") << 31.3000 << 120.6000 << u"江苏省苏州市姑苏区人民路"_s << u"苏州市"_s;
}

void TestMapService::fixIsGeocoded() {
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, address);
    QFETCH(QString, city);
    standAt(QpLocationCoordinate{lat, lon});
    QpMapService service;
    QVERIFY(service.start(u"Qp7mK2xR9tLw4NvB8cZe3HsA"_s));
    Recorder rec;
    // This request does not start a locating run of its own.
    // twoRequestsBeforeTheFixCallOnlyTheSecondOnce checks the same rule through startCount.
    service.startOnceLocationWithBlock(rec.block());
    QpTestEnvironment::advance(kFix);
    // The fix is kept whatever it is, and locating stops: one fix per request.
    QCOMPARE(service.location(), (QpLocationCoordinate{lat, lon}));
    QVERIFY(!service.locationService()->isRunning());
    QVERIFY(rec.calls->isEmpty());
    // The callback runs only after the geocoding delay. It receives the geocoded names and the fix
    // they were made from, and the service keeps those names afterwards.
    QpTestEnvironment::advance(kGeocode);
    QCOMPARE(rec.calls->size(), 1);
    QCOMPARE(rec.calls->at(0).address, address);
    QCOMPARE(rec.calls->at(0).city, city);
    QCOMPARE(rec.calls->at(0).location, (QpLocationCoordinate{lat, lon}));
    QCOMPARE(service.city(), city);
    QCOMPARE(service.address(), address);
    QVERIFY(!service.isGettingPosision());
    // Nothing more arrives later.
    QpTestEnvironment::advance(5000);
    QCOMPARE(rec.calls->size(), 1);
}

// An empty variable name leaves the environment alone. QP_LOCATION holds the coordinates inline,
// and QP_LOCATION_FILE names a file holding them, here with no blank after the comma and a
// trailing line end. A value of none, or a file that does not exist, gives one callback with an
// empty city. The markers file: and missing are turned into real paths by positionFromEnvironment.
void TestMapService::positionFromEnvironment_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("city");
    QTest::newRow("no setting: default point") << QString() << QString() << u"上海市"_s;
    QTest::newRow("QP_LOCATION") << u"QP_LOCATION"_s << u"30.2741, 120.1551"_s << u"杭州市"_s;
    QTest::newRow("QP_LOCATION none") << u"QP_LOCATION"_s << u"none"_s << QString();
    QTest::newRow("QP_LOCATION_FILE") << u"QP_LOCATION_FILE"_s << u"file:39.1256,117.1902\n"_s << u"天津市"_s;
    QTest::newRow("QP_LOCATION_FILE missing") << u"QP_LOCATION_FILE"_s << u"missing"_s << QString();
}

void TestMapService::positionFromEnvironment() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, city);
    QString setting = value;
    // Writes the text after file: into position.txt under the test root and points the variable at
    // that path. For example, file:39.1256,117.1902 plus a line end becomes a file holding
    // 39.1256,117.1902 and a line end.
    if (value.startsWith(u"file:"_s)) {
        setting = m_env->root() + u"/position.txt"_s;
        QFile file(setting);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(value.mid(5).toUtf8());
    } else if (value == u"missing"_s) {
        setting = m_env->root() + u"/nothing-here.txt"_s;
    }
    if (!variable.isEmpty()) qputenv(variable.toLatin1().constData(), setting.toUtf8());
    QpMapService service;
    QVERIFY(service.start(u"Qp7mK2xR9tLw4NvB8cZe3HsA"_s));
    Recorder rec;
    service.startOnceLocationWithBlock(rec.block());
    // One advance of kFix + kGeocode carries the request to its callback. The variable stays set
    // through start and this whole advance.
    QpTestEnvironment::advance(kFix + kGeocode);
    // Unset before the checks, because a failing QCOMPARE returns from the function and would
    // otherwise leave the variable set for the next row.
    if (!variable.isEmpty()) qunsetenv(variable.toLatin1().constData());
    QCOMPARE(rec.calls->size(), 1);
    QCOMPARE(rec.calls->at(0).city, city);
}

// The second block replaces the first, so even after 5000 ms more the first recorder has no call.
// Only the locating run from start is ever begun, so a request made while a fix is pending does
// not start another.
void TestMapService::twoRequestsBeforeTheFixCallOnlyTheSecondOnce() {
    QpMapService service;
    QVERIFY(service.start(u"Qp7mK2xR9tLw4NvB8cZe3HsA"_s));
    Recorder first, second;
    service.startOnceLocationWithBlock(first.block());
    service.startOnceLocationWithBlock(second.block());
    QpTestEnvironment::advance(kFix + kGeocode + 5000);
    QVERIFY(first.calls->isEmpty());
    QCOMPARE(second.calls->size(), 1);
    QCOMPARE(second.calls->at(0).city, u"上海市"_s);
    QCOMPARE(service.locationService()->startCount(), 1);
}

void TestMapService::geocodingWithoutPendingRequestCallsNothing() {
    QpMapService service;
    Recorder rec;
    QVERIFY(service.start(u"Qp7mK2xR9tLw4NvB8cZe3HsA"_s));   // the first fix has no callback
    QpTestEnvironment::advance(kFix + kGeocode);
    QCOMPARE(service.city(), u"上海市"_s);
    QCOMPARE(service.address(), u"上海市黄浦区南京东路"_s);
    QVERIFY(!service.isGettingPosision());
    // An answer of an earlier geocoding, with nobody waiting, only updates the results.
    QpReverseGeoCodeResult beijing;
    beijing.address = u"北京市东城区东长安街"_s;
    beijing.addressDetail.city = u"北京市"_s;
    service.startOnceLocationWithBlock(rec.block());
    // The pending block survives stopLocation: the answer injected below still reaches it.
    service.stopLocation();
    service.onGetReverseGeoCodeResult(service.geoCodeSearch(), beijing, 0);   // answers the waiting request
    QCOMPARE(rec.calls->size(), 1);
    // An empty result with nobody waiting runs no callback, but it still overwrites the stored
    // city, which becomes empty.
    service.onGetReverseGeoCodeResult(service.geoCodeSearch(), QpReverseGeoCodeResult{}, 0);
    QCOMPARE(rec.calls->size(), 1);
    QVERIFY(service.city().isEmpty());
}

// Covers two ways a fix fails: the user refuses authorisation, or the provider reports no
// position.
void TestMapService::failedFixCallsBackWithNothing_data() {
    QTest::addColumn<bool>("denied");
    QTest::newRow("authorisation refused") << true;
    QTest::newRow("no position") << false;
}

void TestMapService::failedFixCallsBackWithNothing() {
    QFETCH(bool, denied);
    if (denied) QpLocationManager::setUserAnswer(false);
    else standAt(std::nullopt);
    QpMapService service;
    QVERIFY(service.start(u"Qp7mK2xR9tLw4NvB8cZe3HsA"_s));
    QpTestEnvironment::advance(kFix + kGeocode);   // the first fix fails too, with nobody waiting
    Recorder rec;
    service.startOnceLocationWithBlock(rec.block());
    // Only kFix is advanced here, not kGeocode. A failed fix calls back at once with no geocoding
    // step, carrying null names and kDefaultLocation, since no fix has moved the stored location.
    QpTestEnvironment::advance(kFix);
    QCOMPARE(rec.calls->size(), 1);
    QVERIFY(rec.calls->at(0).address.isNull());
    QVERIFY(rec.calls->at(0).city.isNull());
    QCOMPARE(rec.calls->at(0).location, QpMapService::kDefaultLocation);
    QVERIFY(!service.isGettingPosision());
    QVERIFY(!service.locationService()->isRunning());
    QpTestEnvironment::advance(5000);
    QCOMPARE(rec.calls->size(), 1);
    // Once a fix can be had, the next request is answered in full.
    QpLocationManager::setAuthorizationStatus(QpLocationManager::AuthorizationStatus::AuthorizedWhenInUse);
    standAt(QpLocationCoordinate{39.9087, 116.3975});
    Recorder next;
    service.startOnceLocationWithBlock(next.block());
    QpTestEnvironment::advance(kFix + kGeocode);
    QCOMPARE(next.calls->size(), 1);
    QCOMPARE(next.calls->at(0).city, u"北京市"_s);
}

void TestMapService::failedGeocodingClearsAndCallsBack() {
    QpMapService service;
    QVERIFY(service.start(u"Qp7mK2xR9tLw4NvB8cZe3HsA"_s));
    QpTestEnvironment::advance(kFix + kGeocode);
    QCOMPARE(service.city(), u"上海市"_s);
    standAt(QpLocationCoordinate{10.0, 150.0});   // open sea: no city near
    Recorder rec;
    service.startOnceLocationWithBlock(rec.block());
    // The new coordinates are kept even though geocoding finds nothing. The callback gets them
    // with null names, and the names stored from the first fix are cleared rather than kept.
    QpTestEnvironment::advance(kFix + kGeocode);
    QCOMPARE(rec.calls->size(), 1);
    QVERIFY(rec.calls->at(0).city.isNull());
    QVERIFY(rec.calls->at(0).address.isNull());
    QCOMPARE(rec.calls->at(0).location, (QpLocationCoordinate{10.0, 150.0}));
    QVERIFY(service.city().isNull());
    QVERIFY(service.address().isNull());
}

void TestMapService::callbackMayAskForTheNextFix() {
    QpMapService service;
    QVERIFY(service.start(u"Qp7mK2xR9tLw4NvB8cZe3HsA"_s));
    QpTestEnvironment::advance(kFix + kGeocode);
    // The list is shared by both callbacks. The QPointer keeps the nested request from reaching a
    // destroyed service, and the size check limits the chain to one extra request.
    auto cities = std::make_shared<QStringList>();
    QPointer<QpMapService> weak(&service);
    service.startOnceLocationWithBlock([cities, weak](const QString&, const QString& city, const QpLocationCoordinate&) {
        cities->append(city);
        if (cities->size() == 1 && weak)
            weak->startOnceLocationWithBlock([cities](const QString&, const QString& c, const QpLocationCoordinate&) {
                cities->append(u"again "_s + c);
            });
    });
    QpTestEnvironment::advance(kFix + kGeocode);
    QCOMPARE(*cities, QStringList{u"上海市"_s});
    // The request made inside the callback is already pending when the first callback returns. It
    // is answered on the next full cycle with its own result.
    QVERIFY(service.isGettingPosision());
    QpTestEnvironment::advance(kFix + kGeocode);
    QCOMPARE(*cities, (QStringList{u"上海市"_s, u"again 上海市"_s}));
}

// A key the map manager refuses leaves both services null. A request is still answered after a
// zero advance, with null names and the default location.
void TestMapService::refusedKeyMakesNoServiceButAnswers() {
    QpMapService service;
    QVERIFY(!service.start(u"not-a-key"_s));
    QVERIFY(!service.locationService());
    QVERIFY(!service.geoCodeSearch());
    Recorder rec;
    service.startOnceLocationWithBlock(rec.block());
    QpTestEnvironment::advance(0);
    QCOMPARE(rec.calls->size(), 1);
    QVERIFY(rec.calls->at(0).city.isNull());
    QCOMPARE(rec.calls->at(0).location, QpMapService::kDefaultLocation);
}

// Uses the key from the settings and the process-wide instance. The start count is only bounded
// below because init does not rebuild this instance, and earlier use may already have started it.
void TestMapService::sharedInstanceStartsOnceWithTheSettingsKey() {
    QVERIFY(QpMapManager::isValidKey(QpMapService::accessKey()));
    QpMapService* shared = QpMapService::instance();
    QCOMPARE(QpMapService::instance(), shared);
    QVERIFY(shared->mapManager()->isStarted());
    QVERIFY(shared->locationService());
    QVERIFY(shared->locationService()->startCount() >= 1);
}

// The delegate is called through its QpApplicationDelegate base, and each lifecycle call must flip
// the map package's foreground flag. init has already set that flag to foreground.
void TestMapService::delegateTellsMapPackageAboutForeground() {
    AppDelegate delegate;
    QpApplicationDelegate& app = delegate;
    QVERIFY(QpMapManager::isInForeground());
    app.willResignActive();
    QVERIFY(!QpMapManager::isInForeground());
    app.didBecomeActive();
    QVERIFY(QpMapManager::isInForeground());
}

QTEST_MAIN(TestMapService)
#include "tst_map_service.moc"
