// The city selection: grouping by first letter and storing the choice; opened from the home page
// in the application against the fake server.
#include "FrameWorkViewController.h"
#include "MainPageViewController.h"
#include "QpAnimation.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpCityChooseDelegate.h"
#include "QpCitySelectViewController.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpLocationManager.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTestApp.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QtTest>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {
// One animation plus half a second. open() advances three of these steps so that the home page's
// start-up calls, which can wait half a second after an animation, have all gone out.
constexpr qint64 kStep = QpAnimation::kDefaultDurationMs + 500;

// Open cities under twelve letters, enough for the list to scroll.
QJsonArray openCitys() {
    // 24 cities under 12 letters: A B C D F G H J N S T W. Beijing is the first B entry, with id
    // 20; Shanghai has id 2, the same id the blank row of storesWithDefaults falls back to.
    const QList<std::tuple<QString, int, QString>> cities = {
        {"安庆市", 1101, "A"}, {"鞍山市", 1102, "A"}, {"北京市", 20, "B"},   {"保定市", 1201, "B"}, {"包头市", 1202, "B"},
        {"长沙市", 1301, "C"}, {"成都市", 1302, "C"}, {"常州市", 1303, "C"}, {"大连市", 1401, "D"}, {"东莞市", 1402, "D"},
        {"福州市", 1501, "F"}, {"广州市", 1601, "G"}, {"贵阳市", 1602, "G"}, {"杭州市", 964, "H"},  {"合肥市", 1701, "H"},
        {"济南市", 1801, "J"}, {"南京市", 846, "N"},  {"宁波市", 1901, "N"}, {"上海市", 2, "S"},    {"苏州市", 2001, "S"},
        {"深圳市", 2002, "S"}, {"天津市", 2101, "T"}, {"无锡市", 2201, "W"}, {"武汉市", 2202, "W"},
    };
    QJsonArray out;
    // regionName and fullName carry the same text. regionId is sent as a number, yet it is later
    // compared as the string "20".
    for (const auto& [name, id, letter] : cities)
        out.append(QJsonObject{{"regionName", name}, {"fullName", name}, {"regionId", id}, {"firstLetter", letter}});
    return out;
}

// Records what was stored when the chooser told it the city.
class ChoiceRecorder : public QObject, public QpCityChooseDelegate {
public:
    // Records the stored city id and the network header at the moment the delegate is told.
    // storedBeforeTheDelegateIsTold uses this to show that both were already set by then.
    void chooseCity(const QpModelCityItem& city) override {
        chosen << city.regionName.toString();
        storedIds << QpUtility::getCityId();
        headIds << QpNetworking::instance()->header().value("selectCityId").toString();
    }
    QStringList chosen, storedIds, headIds;
};

// The home page is the first controller of the frame's navigation stack. The result is null if
// there is no navigation controller or if that controller is of another type.
MainPageViewController* homeOf(FrameWorkViewController* frame) {
    QpNavigationController* nav = frame->getNavigationController();
    return nav ? qobject_cast<MainPageViewController*>(nav->viewControllers().value(0)) : nullptr;
}

// The tick is found by its object name. The test treats a cell whose tick is not hidden as ticked.
QpImageView* tickOf(QpTableViewCell* cell) { return cell->findChild<QpImageView*>(u"qpCityTick"_s); }
}  // namespace

class TestCitySelect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grouping_data();
    void grouping();
    void storesWithDefaults_data();
    void storesWithDefaults();
    void cleanup();
    void indexBarHeight_data();
    void indexBarHeight();
    void letterTouchScrolls();
    void tickOnSelectedCityOnly();
    void storedBeforeTheDelegateIsTold();
    void homePageReloadsForTheChosenCity();

private:
    // Opens the city screen from the home page's city button; the list arrives 0.5 s later.
    QpCitySelectViewController* open();
    // The application with the home page's calls answered and no device position; its city list
    // answers with the cities given.
    void startApp(int status = 200, const QJsonArray& cities = openCitys());
    std::unique_ptr<QpTestApp> m_app;
    MainPageViewController* m_home = nullptr;
};

void TestCitySelect::startApp(int status, const QJsonArray& cities) {
    // The home page gets no coordinate. cleanup() resets the location manager, so the provider
    // does not leak into later tests.
    QpLocationManager::setPositionProvider([] { return std::optional<QpLocationCoordinate>(); });
    m_app = std::make_unique<QpTestApp>();
    // A status of 200 carries the cities. Any other status, such as the 301 of indexBarHeight,
    // also carries an exception text.
    m_app->server().answerStatus(QpApiSystem::kGetCitys.path(), status, {{"openCitys", cities}},
                                 status == 200 ? QJsonObject() : QJsonObject{{"exception", "服务繁忙"}});
    m_app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    // Guest sign-in answers with a token and a user id, so the home page can go on to its other
    // calls.
    m_app->server().answerStatus(QpApiUser::kGuestSignin.path(), 200, {{"token", "g"}, {"user", QJsonObject{{"userId", 7}}}});
    m_app->server().answerStatus(QpApiSystem::kGetSystemCache.path(), 200);
    m_app->server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 200);
}

void TestCitySelect::cleanup() {
    m_app.reset();
    QpLocationManager::reset();
}

QpCitySelectViewController* TestCitySelect::open() {
    // Shows the frame, then lets three steps of start-up traffic run and settle.
    m_home = homeOf(m_app->showFrame());
    for (int i = 0; i < 3; ++i) {
        m_app->advance(kStep);
        m_app->waitForIdle();
    }
    // Clears the requests so that later counts on the city list concern only the screen opened
    // below.
    m_app->server().clearRequests();
    m_home->cityBtn()->click();
    // Tapping the city button pushes the screen; one animation duration lets the push finish.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    auto* screen = qobject_cast<QpCitySelectViewController*>(m_home->navigationController()->topViewController());
    // Returns null on any failure, which the caller's QVERIFY(screen) reports.
    if (!screen) return nullptr;
    // Together with the push, this reaches kRequestDelayMs - 1 ms after the tap. At that moment
    // the city request must not have gone out; one more millisecond makes it due.
    m_app->advance(QpCitySelectViewController::kRequestDelayMs - QpAnimation::kDefaultDurationMs - 1);
    if (!m_app->server().requests(QpApiSystem::kGetCitys.path()).isEmpty()) return nullptr;   // not before half a second
    m_app->advance(1);
    if (!m_app->waitForRequests(1, QpApiSystem::kGetCitys.path()) || !m_app->waitForIdle()) return nullptr;
    return screen;
}

void TestCitySelect::indexBarHeight_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("letters");
    QTest::newRow("twelve letters") << 200 << 12;
    QTest::newRow("handled answer") << 301 << 0;
}

void TestCitySelect::indexBarHeight() {
    QFETCH(int, status);
    QFETCH(int, letters);
    startApp(status);
    QpCitySelectViewController* screen = open();
    QVERIFY(screen);
    // Sections, table sections and index entries all equal the number of letters: 12 with the
    // cities, 0 with the handled answer.
    QCOMPARE(screen->sections().size(), letters);
    QCOMPARE(screen->cityTable()->numberOfSections(), letters);
    QCOMPARE(screen->indexBar()->indexes().size(), letters);
    // The bar is exactly kIndexEntryHeight per letter, so with no letters its height is 0.
    QCOMPARE(screen->indexBar()->height(), QpCitySelectViewController::kIndexEntryHeight * letters);
}

void TestCitySelect::letterTouchScrolls() {
    startApp();
    QpCitySelectViewController* screen = open();
    QVERIFY(screen);
    QpTableViewIndexBar* bar = screen->indexBar();
    // A, B and C come before D, so its index is above 0.
    const int d = int(screen->sections().indexOf(u"D"_s));   // a letter the list can scroll to the top
    QVERIFY(d > 0);
    // Pressing a letter scrolls the table until that letter's header is at the top, and shows the
    // floating letter.
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->rectForIndex(d).center());
    m_app->advance(400);   // the animated scroll has ended
    QpTableView* table = screen->cityTable();
    QCOMPARE(table->contentOffset().y(), table->rectForHeaderInSection(d).top());
    QVERIFY(screen->flotageLabel()->isVisible());
    QCOMPARE(screen->flotageLabel()->text(), u"D"_s);
    QpTestUi::screenshot(m_app->env().window(), u"city_index_touched"_s);
    // Releasing the press hides the floating letter again once the 400 ms have passed.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->rectForIndex(d).center());
    m_app->advance(400);
    QVERIFY(!screen->flotageLabel()->isVisible());
}

void TestCitySelect::tickOnSelectedCityOnly() {
    startApp();
    // The city is stored before opening, and the screen takes its current city name from storage.
    QpUtility::setCity(u"20"_s, u"北京市"_s);
    QpCitySelectViewController* screen = open();
    QVERIFY(screen);
    QCOMPARE(screen->cityStr(), u"北京市"_s);
    QpTestUi::screenshot(m_app->env().window(), u"city"_s);
    QpTableView* table = screen->cityTable();
    int ticks = 0;
    // Among the visible cells, only the row whose text is the stored city may show a tick. The
    // lambda counts the ticks it sees.
    auto check = [&] {
        for (QpTableViewCell* cell : table->visibleCells()) {
            const bool selected = cell->textLabel()->text() == u"北京市";
            QCOMPARE(!tickOf(cell)->isHidden(), selected);
            ticks += selected ? 1 : 0;
        }
    };
    check();
    QCOMPARE(ticks, 1);
    // Scrolled to the end, the reused rows show no tick.
    table->setContentOffset(QPointF(0, table->contentSize().height() - table->height()));
    QCoreApplication::processEvents();
    // Fewer cells than the 24 cities proves that rows are recycled, so the check runs over reused
    // cells.
    QVERIFY(table->createdCellCount() < 24);
    ticks = 0;
    check();
    QCOMPARE(ticks, 0);
}

void TestCitySelect::storedBeforeTheDelegateIsTold() {
    startApp();
    QpCitySelectViewController* screen = open();
    QVERIFY(screen);
    ChoiceRecorder recorder;
    // The recorder lives on the stack of this test and outlives the screen's use of it here.
    screen->setReceiver(&recorder);
    // Within a section, the grouping keeps the input order, so Beijing, first among the B cities,
    // is row 0.
    const QpIndexPath beijing(int(screen->sections().indexOf(u"B"_s)), 0);
    QTest::mouseClick(screen->cityTable()->cellForRowAtIndexPath(beijing), Qt::LeftButton);
    QCOMPARE(recorder.chosen, QStringList{u"北京市"_s});
    // Both the stored id and the header already hold 20 at the single delegate call.
    QCOMPARE(recorder.storedIds, QStringList{u"20"_s});
    QCOMPARE(recorder.headIds, QStringList{u"20"_s});
    QCOMPARE(QpUtility::getCityName(), u"北京市"_s);
    // After one animation the city screen has popped itself, leaving the home page on top.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(m_home->navigationController()->topViewController(), m_home);   // the screen popped itself
}

void TestCitySelect::homePageReloadsForTheChosenCity() {
    startApp();
    QpCitySelectViewController* screen = open();
    QVERIFY(screen);
    const QpIndexPath beijing(int(screen->sections().indexOf(u"B"_s)), 0);
    QTest::mouseClick(screen->cityTable()->cellForRowAtIndexPath(beijing), Qt::LeftButton);
    // The home page's city label changes at once, before any request.
    QCOMPARE(m_home->cityLable()->text(), u"北京市"_s);
    // At 99 ms no refresh request exists yet.
    m_app->advance(99);
    QCOMPARE(m_app->server().requests(QpApiSystem::kGetMainPageInfo.path()).size(), 0);
    m_app->advance(1);   // the refresh starts 0.1 s after the choice, and posts half a second later
    // At 100 ms the refresh starts; one step then covers its half-second post delay.
    m_app->advance(kStep);
    QVERIFY(m_app->waitForRequests(1, QpApiSystem::kGetMainPageInfo.path()));
    // The refresh request carries the chosen city's id in its header.
    QCOMPARE(m_app->server().lastRequest(QpApiSystem::kGetMainPageInfo.path()).head().value("selectCityId").toString(), u"20"_s);
    QVERIFY(m_app->waitForIdle());
}

void TestCitySelect::grouping_data() {
    QTest::addColumn<QStringList>("letters");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("order");   // the cities' indexes, section by section
    // Sections come out sorted, A before B. B keeps the input order of its cities, 0 then 2.
    QTest::newRow("B A B") << QStringList{"B", "A", "B"} << QStringList{"A", "B"} << QStringList{"1", "0 2"};
    // Lower case "b", the two letters "BA" and the empty string all go under "#", which follows
    // the letter sections. Only "C" forms a section of its own.
    QTest::newRow("rest goes last") << QStringList{"b", "BA", "", "C"} << QStringList{"C", "#"} << QStringList{"3", "0 1 2"};
}

void TestCitySelect::grouping() {
    QFETCH(QStringList, letters);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, order);
    QpCitySelectViewController::CityList cities;
    for (int i = 0; i < letters.size(); ++i) {
        QpModelCityItem city;
        city.firstLetter = QpText(letters.at(i));
        // Each city is named by its input index, so the order within every section can be read
        // back.
        city.regionName = QpText(QString::number(i));
        cities << QpModelRef<QpModelCityItem>(city);
    }
    QStringList gotSections;
    QList<QpCitySelectViewController::CityList> rows;
    QpCitySelectViewController::group(cities, &gotSections, &rows);
    QCOMPARE(gotSections, sections);
    QStringList gotOrder;
    for (const auto& row : rows) {
        QStringList names;
        for (const auto& city : row) names << city->regionName.toString();
        gotOrder << names.join(' ');
    }
    QCOMPARE(gotOrder, order);
}

void TestCitySelect::storesWithDefaults_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("storedId");
    QTest::addColumn<QString>("storedName");
    QTest::newRow("given") << "20" << "北京市" << "20" << "北京市";
    // An id of a single space and an empty name fall back to id 2 and the name 上海市, both in
    // storage and in the header.
    QTest::newRow("blank") << " " << "" << "2" << "上海市";
}

void TestCitySelect::storesWithDefaults() {
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, storedId);
    QFETCH(QString, storedName);
    QpTestEnvironment env;
    QpCitySelectViewController::setCity(id, name);
    QCOMPARE(QpUtility::getCityId(), storedId);
    QCOMPARE(QpUtility::getCityName(), storedName);
    QCOMPARE(QpNetworking::instance()->header().value(u"selectCityId"_s).toString(), storedId);
}

QTEST_MAIN(TestCitySelect)
#include "tst_city_select.moc"
