// The two store maps: pins in order, the default position for stores without one, the re-locate
// button, and the drawn map view they stand on.
#include "QpAnnotation.h"
#include "QpAnnotationView.h"
#include "QpApiStore.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpGeoCodeSearch.h"
#include "QpLabel.h"
#include "QpLocationManager.h"
#include "QpLocationService.h"
#include "QpMapService.h"
#include "QpMapView.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpShopDetailViewController.h"
#include "QpShopMapDetailViewController.h"
#include "QpShopMapListViewController.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpTransformView.h"
#include "QpWindow.h"
#include <QJsonDocument>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
using Coordinates = QList<QpLocationCoordinate>;
// kDefault is the position the maps are expected to fall back to for a store without a usable
// position. kHangzhou is the device's own position, set in init. The other three are store
// positions.
const QpLocationCoordinate kDefault = QpMapService::kDefaultLocation;
const QpLocationCoordinate kXujiahui{31.1945, 121.4376};
const QpLocationCoordinate kJingan{31.2237, 121.4454};
const QpLocationCoordinate kYuyuan{31.2274, 121.4921};
const QpLocationCoordinate kHangzhou{30.2741, 120.1551};

// Wraps each coordinate in a QVariant, the form setList takes. The order is kept, so the pin order
// can be compared with the input order.
QVariantList listOf(const Coordinates& coordinates) {
    QVariantList list;
    for (const auto& c : coordinates) list << QVariant::fromValue(c);
    return list;
}

// Reads the annotation coordinates in the map's own order, so comparing with an expected list
// checks both the positions and the order of the pins.
Coordinates pinsOf(QpMapView* map) {
    Coordinates pins;
    for (const auto& annotation : map->annotations()) pins << annotation->coordinate();
    return pins;
}
}  // namespace

class TestShopMaps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listMap_data();
    void listMap();
    void detailMap_data();
    void detailMap();
    void detailMapBeforeTheStoreAnswer();
    void relocate();

private:
    // Replaced in every init and reset in cleanup before QpLocationManager::reset, so each test
    // and each data row starts with a fresh window, server and location state.
    std::unique_ptr<QpTestApp> m_app;
    // Set anew in each init as the root of the window that m_app provides. It is only used between
    // init and cleanup.
    QpNavigationController* m_nav = nullptr;
};

void TestShopMaps::init() {
    m_app = std::make_unique<QpTestApp>();
    // Location is granted and the position is pinned to Hangzhou before any screen is pushed, so
    // every row resolves the same device position. relocate later swaps the provider to get a
    // different fix.
    QpLocationManager::setAuthorizationStatus(QpLocationManager::AuthorizationStatus::AuthorizedWhenInUse);
    QpLocationManager::setPositionProvider([] { return std::optional<QpLocationCoordinate>(kHangzhou); });
    m_nav = new QpNavigationController(new QpBaseViewController);
    m_app->env().window()->setRootViewController(m_nav);
}

void TestShopMaps::cleanup() {
    m_app.reset();
    QpLocationManager::reset();
}

// Each row gives the stores handed to the list page and the pins expected in the same order. A
// store at (-1, -1) or (0, 0) gets kDefault, and so does a negative longitude, e.g. (31.2, -121.4)
// becomes kDefault while kJingan is kept.
void TestShopMaps::listMap_data() {
    QTest::addColumn<Coordinates>("list");
    QTest::addColumn<Coordinates>("pins");
    QTest::newRow("three stores") << Coordinates{kXujiahui, kJingan, kYuyuan} << Coordinates{kXujiahui, kJingan, kYuyuan};
    QTest::newRow("stores without a position") << Coordinates{kXujiahui, {-1, -1}, {0, 0}}
                                               << Coordinates{kXujiahui, kDefault, kDefault};
    QTest::newRow("negative longitude only") << Coordinates{{31.2, -121.4}, kJingan} << Coordinates{kDefault, kJingan};
}

void TestShopMaps::listMap() {
    QFETCH(Coordinates, list);
    QFETCH(Coordinates, pins);
    auto* page = new QpShopMapListViewController;
    page->setList(listOf(list));
    m_nav->pushViewController(page, false);
    // Lets the pushed page load and add its annotations before the map is read.
    QCoreApplication::processEvents();
    QCOMPARE(m_nav->navigationBar()->titleText(), u"门店地图"_s);
    QpMapView* map = page->ibMap();
    QCOMPARE(map->zoomLevel(), 15.0);
    QCOMPARE(pinsOf(map), pins);
    // The map centres on the last store's pin. That is kYuyuan in "three stores", or kDefault in
    // the row whose last two stores have no position.
    QCOMPARE(map->centerCoordinate(), pins.constLast());
    // Every pin uses the same reuse identifier, pin colour 0 and the drop animation.
    for (const auto& annotation : map->annotations()) {
        auto* pin = qobject_cast<QpPinAnnotationView*>(map->viewForAnnotation(annotation));
        QVERIFY(pin);
        QCOMPARE(pin->reuseIdentifier(), u"myAnnotation"_s);
        QCOMPARE(pin->pinColor(), 0);
        QVERIFY(pin->animatesDrop());
    }
    // The last pin stands on the centre once its drop has ended.
    m_app->advance(QpPinAnnotationView::kDropMs + 50);
    QpAnnotationView* last = map->viewForAnnotation(map->annotations().constLast());
    const QPointF centre(map->width() / 2.0, map->height() / 2.0);
    // The anchor is the bottom centre of the pin's view, the point that marks its coordinate. It
    // must lie within one pixel of the map centre.
    const QPointF anchor(last->x() + last->width() / 2.0, last->y() + last->height());
    QVERIFY(qAbs(anchor.x() - centre.x()) <= 1 && qAbs(anchor.y() - centre.y()) <= 1);
    // The projected last coordinate also lands on the horizontal centre, to within 0.01.
    QVERIFY(qAbs(map->convertCoordinate(pins.constLast()).x() - centre.x()) < 0.01);
    // Only the first row takes a screenshot, after waiting out the location fix and the geocode
    // answer so the shown address has settled.
    if (QTest::currentDataTag() == u"three stores"_s) {
        m_app->advance(QpLocationService::kFixDelayMs + QpGeoCodeSearch::kAnswerDelayMs);
        QpTestUi::screenshot(m_app->env().window(), u"shop_map_list"_s);
    }
}

// The coordinate is handed over as a raw screen input. So besides the typed coordinate, the rows
// also cover a plain list of two numbers (read as latitude then longitude) and an empty QVariant,
// which falls back to kDefault like (-1, -1) and (0, 0).
void TestShopMaps::detailMap_data() {
    QTest::addColumn<QVariant>("coordinate");
    QTest::addColumn<QpLocationCoordinate>("pin");
    QTest::newRow("store") << QVariant::fromValue(kXujiahui) << kXujiahui;
    QTest::newRow("(-1, -1)") << QVariant::fromValue(QpLocationCoordinate{-1, -1}) << kDefault;
    QTest::newRow("(0, 0)") << QVariant::fromValue(QpLocationCoordinate{0, 0}) << kDefault;
    QTest::newRow("pair of numbers") << QVariant(QVariantList{31.2237, 121.4454}) << kJingan;
    QTest::newRow("nothing") << QVariant() << kDefault;
}

void TestShopMaps::detailMap() {
    QFETCH(QVariant, coordinate);
    QFETCH(QpLocationCoordinate, pin);
    auto* page = new QpShopMapDetailViewController;
    // Setting the input named "coordinate" must succeed; otherwise the row fails before the push.
    QVERIFY(QpSetScreenInputs(page, {{u"coordinate"_s, coordinate}}));
    m_nav->pushViewController(page, false);
    QCoreApplication::processEvents();
    QCOMPARE(m_nav->navigationBar()->titleText(), u"门店地图"_s);
    QCOMPARE(page->ibMap()->zoomLevel(), 15.0);
    QCOMPARE(pinsOf(page->ibMap()), Coordinates{pin});
    QCOMPARE(page->ibMap()->centerCoordinate(), pin);
    // Only the "store" row takes a screenshot, once the pin's drop has ended.
    if (QTest::currentDataTag() == u"store"_s) {
        m_app->advance(QpPinAnnotationView::kDropMs + 50);
        QpTestUi::screenshot(m_app->env().window(), u"shop_map_detail"_s);
    }
}

// Opened from a store page whose store answer has not come: the pin goes to the default position.
void TestShopMaps::detailMapBeforeTheStoreAnswer() {
    // The store info request answers status 200 with an empty body, but the fake server holds it.
    // The store page therefore has no store data while the test goes on.
    QpScriptedAnswer held;
    held.body = QJsonDocument(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, QJsonObject()}}).toJson();
    held.hold = true;
    m_app->server().script(QpApiStore::kGetStoreInfo.path(), held);
    // The cards and wallet requests answer at once, so only the store info stays outstanding.
    m_app->server().answerStatus(QpApiStore::kGetCardsByStoreId.path(), 200);
    m_app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200);
    auto* store = new QpShopDetailViewController;
    store->setStoreId(3001);
    m_nav->pushViewController(store, false);
    // Waits until the held request has actually arrived, so the click below happens while it is
    // pending.
    QTRY_COMPARE(m_app->server().heldCount(), 1);
    QTest::mouseClick(store->findChild<QpButton*>(u"addressRow"_s), Qt::LeftButton);
    auto* map = qobject_cast<QpShopMapDetailViewController*>(m_nav->topViewController());
    QVERIFY(map);
    // With no store answer, the map page receives (-1, -1) as its coordinate and shows the single
    // pin at the default position.
    QCOMPARE(map->coordinate().value<QpLocationCoordinate>(), (QpLocationCoordinate{-1, -1}));
    QCOMPARE(pinsOf(map->ibMap()), Coordinates{kDefault});
    // Releasing the held answer and waiting for idle lets the request finish inside this test
    // rather than during cleanup.
    m_app->server().releaseHeld();
    m_app->waitForIdle();
}

void TestShopMaps::relocate() {
    auto* page = new QpShopMapListViewController;
    page->setList(listOf({kXujiahui, kYuyuan}));
    m_nav->pushViewController(page, false);
    QCoreApplication::processEvents();
    // The time for one location fix plus the geocode answer. After it, the map service holds the
    // address for the Hangzhou position and the page's label shows it.
    const qint64 fix = QpLocationService::kFixDelayMs + QpGeoCodeSearch::kAnswerDelayMs;
    m_app->advance(fix);
    const QString hangzhou = QpMapService::instance()->address();
    QVERIFY(!hangzhou.isEmpty());
    QCOMPARE(page->ibLocName()->text(), hangzhou);

    // From elsewhere: the button spins until the fix answers, then shows the new address.
    QpLocationManager::setPositionProvider([] { return std::optional<QpLocationCoordinate>(kXujiahui); });
    // The tap starts a new fix, which now comes from the Xujiahui provider.
    QTest::mouseClick(page->findChild<QpButton*>(u"relocateButton"_s), Qt::LeftButton);
    // While relocating, the spinner carries a never-ending 900 ms turn about z under the key
    // "rotationAnimation".
    const auto turn = page->relocateSpinner()->animationForKey(u"rotationAnimation"_s);
    QVERIFY(turn);
    QCOMPARE(turn->keyPath, u"transform.rotation.z"_s);
    QCOMPARE(turn->durationMs, qint64(900));
    QCOMPARE(turn->repeatCount, QpBasicAnimation::kForever);
    // Halfway through the fix it still spins. A full fix later the animation is gone and the label
    // shows the new address from the map service.
    m_app->advance(fix / 2);
    QVERIFY(page->relocateSpinner()->animationForKey(u"rotationAnimation"_s));
    m_app->advance(fix);
    QVERIFY(page->relocateSpinner()->animationKeys().isEmpty());
    QVERIFY(page->ibLocName()->text() != hangzhou);
    QCOMPARE(page->ibLocName()->text(), QpMapService::instance()->address());
    // Relocating changes only the address; the store pins keep their positions and order.
    QCOMPARE(pinsOf(page->ibMap()), (Coordinates{kXujiahui, kYuyuan}));
}

// QTEST_MAIN builds the application and runs each private slot, once per data row, between init
// and cleanup.
QTEST_MAIN(TestShopMaps)
#include "tst_shop_maps.moc"
