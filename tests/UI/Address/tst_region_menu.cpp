// The three-column drop-down menu, the region chooser over the bundled region database and the
// pick-up places.
#include "QpAddressTestKit.h"
#include "QpApiPickUp.h"
#include "QpApplication.h"
#include "QpCityChooseViewController.h"
#include "QpDropListViewButtonTypeList.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpPickUpPlaceViewController.h"
#include "QpTableView.h"
#include "QpButton.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;
using namespace QpAddressTestKit;

namespace {

// A menu's source and delegate: fixed columns, every selection recorded.
class Columns : public QpDropDownMenuDataSource, public QpDropDownMenuDelegate {
public:
    // Three columns of two rows, one row and none; the empty third column and out-of-range indices
    // let the tests check selections that must report nothing.
    QList<QStringList> rows{{u"甲"_s, u"乙"_s}, {u"一"_s}, {}};
    // Each delegate callback is appended as (column, row) in call order, so a test can count
    // reported selections by its size.
    QList<QPair<int, int>> chosen;
    int numberOfColumnsInMenu(QpDropDownMenu*) override { return int(rows.size()); }
    // QList::value returns an empty list for a column out of range, so asking about column 7 of
    // three gives 0 rows instead of failing.
    int numberOfRowsInColumn(QpDropDownMenu*, int column) override { return int(rows.value(column).size()); }
    // An out-of-range column or row yields an empty QString through the two value() calls, which
    // is the title the default-selection test expects for a miss.
    QString titleForRowAtIndexPath(QpDropDownMenu*, int column, int row) override { return rows.value(column).value(row); }
    void menuDidSelectRowAtIndexPath(QpDropDownMenu*, int column, int row) override { chosen << qMakePair(column, row); }
};

// Each getArea call is kept as "area|areaId", so one string compare checks both the joined names
// and the id, e.g. "上海市/上海市/徐汇区|4".
class AreaCaller : public QObject, public AreaChooseDelegate {
public:
    void getArea(const QString& area, const QString& areaId) override { results << (area + u"|"_s + areaId); }
    QStringList results;
};

// Keeps every reported place reference, so a test can count reports and compare the reported
// object with the one the screen holds.
class PlaceCaller : public QObject, public pickUpChooseDelegate {
public:
    void upDatePickUpPlace(const QpModelRef<QpModelPickUpItem>& place) override { chosen << place; }
    QList<QpModelRef<QpModelPickUpItem>> chosen;
};

// Reads the first three column titles; both menus under test here have three columns.
QStringList titles(QpDropDownMenu* menu) {
    return {menu->titleOfColumn(0), menu->titleOfColumn(1), menu->titleOfColumn(2)};
}

// Turns a region column into display names, so tests can find a row by name with indexOf and
// compare whole columns as lists.
QStringList names(const QpRegionMenuViewController::RegionList& column) {
    QStringList out;
    for (const auto& region : column) out << region->regionName.toString();
    return out;
}

// Every place gets the same phone number, opening hours and regionId 4; the dial test expects that
// phone number as the opened URL's path.
QJsonObject place(qint64 id, const QString& name, const QString& address) {
    return {{u"id"_s, id}, {u"name"_s, name}, {u"address"_s, address}, {u"phoneNums"_s, u"021-64380001"_s},
            {u"openTime"_s, u"08:00-22:00"_s}, {u"regionId"_s, 4}};
}
}  // namespace

// Each test runs against a fresh app built in init and destroyed in cleanup.
class TestRegionMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void menuOpensAndChooses();
    void menuDefaultTitleTellsAtOnce_data();
    void menuDefaultTitleTellsAtOnce();
    void chooserStarts_data();
    void chooserStarts();
    void chooserWalksToADistrict();
    void chooserPlaceholderEmptiesTheRest();
    void pickUpOpensWithAllDistricts_data();
    void pickUpOpensWithAllDistricts();
    void pickUpTapsAndDials_data();
    void pickUpTapsAndDials();
    void pickUpKeepsRowsOnFailure();

private:
    QpCityChooseViewController* openChooser(const QString& areaId, AreaCaller* caller);
    QpPickUpPlaceViewController* openPlaces(bool canChoose, PlaceCaller* caller);
    // m_app owns the app; m_frame is set by start() and is where screens are pushed and where
    // top() looks.
    std::unique_ptr<QpTestApp> m_app;
    FrameWorkViewController* m_frame = nullptr;
};

// start() returns the app and writes the frame pointer through &m_frame; cleanup resets the app so
// no screen outlives its test.
void TestRegionMenu::init() { m_app = start(&m_frame); }
void TestRegionMenu::cleanup() { m_app.reset(); }

void TestRegionMenu::menuOpensAndChooses() {
    QWidget root;
    root.resize(375, 600);
    Columns columns;
    // The root widget is both the parent and the menu's root view, so the opened panel has a place
    // to show.
    QpDropDownMenu menu(QPoint(0, 0), &root);
    menu.setRootView(&root);
    menu.setDelegate(&columns);
    menu.setDataSource(&columns);
    QCOMPARE(menu.columnCount(), 3);
    // Three columns share one bar 44 high.
    QCOMPARE(menu.height(), 44);
    // Tapping column 0 opens its panel; the panel's table shows that column's two rows and the
    // column button is marked selected.
    menu.tapColumn(0);
    QVERIFY(menu.isOpen());
    QCOMPARE(menu.openColumn(), 0);
    QCOMPARE(menu.panel()->ibTableView()->numberOfRowsInSection(0), 2);
    QVERIFY(menu.columnButton(0)->isSelected());
    // Choosing row 1 closes the menu, takes "乙" as column 0's title and reports (0, 1) exactly
    // once.
    menu.chooseRow(1);
    QVERIFY(!menu.isOpen());
    QCOMPARE(menu.titleOfColumn(0), u"乙"_s);
    QCOMPARE(columns.chosen, (QList<QPair<int, int>>{{0, 1}}));
    // A second tap on the open column closes it; a row past the end is ignored.
    menu.tapColumn(1);
    // Column 1 has one row, so row 5 is past the end: the menu stays open and the delegate hears
    // nothing.
    menu.chooseRow(5);
    QVERIFY(menu.isOpen());
    menu.tapColumn(1);
    QVERIFY(!menu.isOpen());
    // Only the first choice was reported; closing by a tap reports nothing.
    QCOMPARE(columns.chosen.size(), 1);
}

// Only (0, 1) names a real row; a row past the end, the empty third column and column 7 of three
// each leave the title empty and report nothing.
void TestRegionMenu::menuDefaultTitleTellsAtOnce_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("told");
    QTest::newRow("a row") << 0 << 1 << u"乙"_s << true;
    QTest::newRow("a row past the end") << 1 << 3 << QString() << false;
    QTest::newRow("an empty column") << 2 << 0 << QString() << false;
    QTest::newRow("no such column") << 7 << 0 << QString() << false;
}

void TestRegionMenu::menuDefaultTitleTellsAtOnce() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(bool, told);
    Columns columns;
    // No root view is set: a default selection works without opening any panel.
    QpDropDownMenu menu(QPoint(0, 0));
    menu.setDelegate(&columns);
    menu.setDataSource(&columns);
    menu.selectDefaultIndexPath(column, row);
    QCOMPARE(menu.titleOfColumn(column), title);
    // The count is read right after the call, so a report must come synchronously, not from a
    // queued event.
    QCOMPARE(columns.chosen.size(), told ? 1 : 0);   // synchronously, no event loop turn
}

QpCityChooseViewController* TestRegionMenu::openChooser(const QString& areaId, AreaCaller* caller) {
    // The caller is wrapped in a receiver and handed over as the screen's input.
    QVariantMap inputs{{u"receiver"_s, QVariant::fromValue(QpAreaChooseReceiver(caller))}};
    // A null areaId leaves the key out, so the "blank" row tests a missing key while "spaces"
    // tests a present but blank value.
    if (!areaId.isNull()) inputs.insert(u"areaId"_s, areaId);
    return push<QpCityChooseViewController>(m_frame, u"QpCityChooseViewController"_s, inputs);
}

// Only "4" names a district found in the database; every other row keeps the three placeholder
// titles with one placeholder row in the city and district columns. For "4", the city column holds
// its placeholder plus one city (2 rows) and the district column 17 rows.
void TestRegionMenu::chooserStarts_data() {
    QTest::addColumn<QString>("areaId");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("cities");      // rows of the city column, placeholder included
    QTest::addColumn<int>("districts");
    const QStringList blank{u"选择省份"_s, u"选择城市"_s, u"选择区域"_s};
    QTest::newRow("blank") << QString() << blank << 1 << 1;
    QTest::newRow("spaces") << u"  "_s << blank << 1 << 1;
    QTest::newRow("徐汇区 4") << u"4"_s << QStringList{u"上海市"_s, u"上海市"_s, u"徐汇区"_s} << 2 << 17;
    QTest::newRow("not in the database") << u"999999"_s << blank << 1 << 1;
    QTest::newRow("not a number") << u"4 or 1=1"_s << blank << 1 << 1;
    // Id 2 is the city that district 4 belongs to (see the cityId check below), so a city id alone
    // does not pre-select anything.
    QTest::newRow("a city, not a district") << u"2"_s << blank << 1 << 1;
}

void TestRegionMenu::chooserStarts() {
    QFETCH(QString, areaId);
    QFETCH(QStringList, titles);
    QFETCH(int, cities);
    QFETCH(int, districts);
    AreaCaller caller;
    auto* chooser = openChooser(areaId, &caller);
    QVERIFY(chooser);
    QCOMPARE(chooser->title(), u"选择城市"_s);
    QCOMPARE(::titles(chooser->menu()), titles);
    QCOMPARE(chooser->cityArray().size(), cities);
    QCOMPARE(chooser->areaArray().size(), districts);
    // The province column always starts with its placeholder and holds over 30 entries read from
    // the bundled database.
    QCOMPARE(chooser->provinceArray().first()->regionName.toString(), u"选择省份"_s);
    QVERIFY(chooser->provinceArray().size() > 30);
    // Pre-selecting from an areaId only sets titles and selections; getArea is never called for
    // it.
    QVERIFY(caller.results.isEmpty());   // setting the titles reports nothing
    QCOMPARE(top(m_frame), chooser);
    if (areaId == u"4"_s) {
        // The province and city ids are looked up from district 4, and the district column's
        // selected row points at 徐汇区.
        QCOMPARE(chooser->provinceId(), u"1"_s);
        QCOMPARE(chooser->cityId(), u"2"_s);
        QCOMPARE(names(chooser->areaArray()).at(chooser->selectedRow(2)), u"徐汇区"_s);
        QpTestUi::screenshot(screenshotRoot(), u"region_chooser_start"_s);
    }
}

void TestRegionMenu::chooserWalksToADistrict() {
    AreaCaller caller;
    auto* chooser = openChooser(QString(), &caller);
    QpDropDownMenu* menu = chooser->menu();
    menu->tapColumn(0);
    QpTestUi::screenshot(screenshotRoot(), u"region_chooser_provinces"_s);
    // Choosing a province refills the city column with its placeholder plus that province's cities
    // and leaves the later titles at their placeholders.
    menu->chooseRow(int(names(chooser->provinceArray()).indexOf(u"上海市"_s)));
    QCOMPARE(names(chooser->cityArray()), (QStringList{u"选择城市"_s, u"上海市"_s}));
    QCOMPARE(::titles(menu), (QStringList{u"上海市"_s, u"选择城市"_s, u"选择区域"_s}));
    menu->tapColumn(1);
    // Row 1 is the first real city after the placeholder; choosing it fills the district column
    // with 17 rows.
    menu->chooseRow(1);
    QCOMPARE(chooser->areaArray().size(), 17);
    menu->tapColumn(2);
    menu->chooseRow(0);   // the placeholder chooses nothing
    QVERIFY(caller.results.isEmpty());
    menu->tapColumn(2);
    // A real district reports the three names joined by "/" with the district id after "|",
    // exactly once.
    menu->chooseRow(int(names(chooser->areaArray()).indexOf(u"徐汇区"_s)));
    QCOMPARE(caller.results, QStringList{u"上海市/上海市/徐汇区|4"_s});
    // The chooser leaves the stack only after a turn of the event loop, so the check follows
    // processEvents.
    QCoreApplication::processEvents();
    QVERIFY(top(m_frame) != chooser);
}

void TestRegionMenu::chooserPlaceholderEmptiesTheRest() {
    AreaCaller caller;
    auto* chooser = openChooser(u"4"_s, &caller);
    chooser->menu()->tapColumn(0);
    // Choosing the province placeholder from a pre-selected district empties the city and district
    // columns down to their placeholders and restores all three placeholder titles.
    chooser->menu()->chooseRow(0);
    QCOMPARE(names(chooser->cityArray()), QStringList{u"选择城市"_s});
    QCOMPARE(names(chooser->areaArray()), QStringList{u"选择区域"_s});
    QCOMPARE(::titles(chooser->menu()), (QStringList{u"选择省份"_s, u"选择城市"_s, u"选择区域"_s}));
    chooser->menu()->tapColumn(2);
    chooser->menu()->chooseRow(0);
    QVERIFY(caller.results.isEmpty());
    // Since nothing was chosen, the chooser stays on top.
    QCOMPARE(top(m_frame), chooser);
}

QpPickUpPlaceViewController* TestRegionMenu::openPlaces(bool canChoose, PlaceCaller* caller) {
    // The merchant is fixed at 1001, which the request bodies below expect.
    QVariantMap inputs{{u"merchantId"_s, 1001}, {u"isCanChoose"_s, canChoose}};
    // A receiver is added only with a caller, so the failure test opens a choosing screen with no
    // receiver at all.
    if (caller) inputs.insert(u"receiver"_s, QVariant::fromValue(QpPickUpChooseReceiver(caller)));
    return push<QpPickUpPlaceViewController>(m_frame, u"QpPickUpPlaceViewController"_s, inputs);
}

// A known city id shows its province and city as titles and 17 district rows; an unknown or
// non-numeric id leaves those titles empty and only the all-districts row.
void TestRegionMenu::pickUpOpensWithAllDistricts_data() {
    QTest::addColumn<QString>("cityId");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("districts");
    QTest::newRow("上海市") << u"2"_s << QStringList{u"上海市"_s, u"上海市"_s, u"全部区域"_s} << 17;
    QTest::newRow("unknown city") << u"999999"_s << QStringList{QString(), QString(), u"全部区域"_s} << 1;
    QTest::newRow("not a number") << u"2 or 1=1"_s << QStringList{QString(), QString(), u"全部区域"_s} << 1;
}

void TestRegionMenu::pickUpOpensWithAllDistricts() {
    QFETCH(QString, cityId);
    QFETCH(QStringList, titles);
    QFETCH(int, districts);
    // The screen reads this stored city id when it opens.
    QpUtility::setCity(cityId, u"上海市"_s);
    m_app->server().answerStatus(QpApiPickUp::kGetPickUPList.path(), 200,
                                 {{u"pickup"_s, QJsonArray{place(3001, u"绿野鲜果（徐家汇店）"_s, u"上海市徐汇区漕溪北路88号"_s),
                                                            place(3006, u"绿野鲜果（龙华店）"_s,
                                                                  u"上海市徐汇区龙华中路600号绿地缤纷城B1层东侧靠近地铁十二号线出口"_s)}}});
    auto* screen = openPlaces(false, nullptr);
    QVERIFY(screen);
    QCOMPARE(screen->title(), u"查看自提点"_s);
    QCOMPARE(::titles(screen->menu()), titles);
    QCOMPARE(screen->areaArray().size(), districts);
    // The list request waits: nothing is sent at 499 ms and exactly one request goes out at 500
    // ms.
    m_app->advance(499);
    QVERIFY(m_app->server().requests(QpApiPickUp::kGetPickUPList.path()).isEmpty());
    m_app->advance(1);
    QVERIFY(m_app->waitForRequests(1, QpApiPickUp::kGetPickUPList.path()));
    QVERIFY(m_app->waitForIdle());
    const QJsonObject expected{{u"merchantId"_s, 1001}, {u"regionId"_s, 2}};
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiPickUp::kGetPickUPList.path()).bodyObject(), expected);
    // Both places from the answer become rows.
    QCOMPARE(screen->pickUpAddressPlace().size(), 2);
    QCoreApplication::processEvents();
    // Only the known city has districts to walk.
    if (districts > 1) {
        // The province and the city hold one row each; choosing them asks for nothing.
        QCOMPARE(screen->provinceArray().size(), 1);
        QCOMPARE(screen->cityArray().size(), 1);
        // Clearing lets the empty check below count only requests made after choosing the province
        // and city.
        m_app->server().clearRequests();
        for (int column : {0, 1}) {
            screen->menu()->tapColumn(column);
            screen->menu()->chooseRow(0);
        }
        // 1000 ms is past the 500 ms wait, so any request from those choices would have been sent
        // by now.
        m_app->advance(1000);
        QVERIFY(m_app->server().requests(QpApiPickUp::kGetPickUPList.path()).isEmpty());
        QpTestUi::screenshot(screenshotRoot(), u"pickup_places"_s);
        screen->menu()->tapColumn(2);
        QpTestUi::screenshot(screenshotRoot(), u"pickup_districts"_s);
        // Choosing a district sends a new request 500 ms later, now with the district's regionId
        // 4.
        screen->menu()->chooseRow(2);   // 徐汇区
        m_app->advance(500);
        QVERIFY(m_app->waitForRequests(1, QpApiPickUp::kGetPickUPList.path()));
        const QJsonObject district{{u"merchantId"_s, 1001}, {u"regionId"_s, 4}};
        QP_COMPARE_JSON(m_app->server().lastRequest(QpApiPickUp::kGetPickUPList.path()).bodyObject(), district);
    }
}

// Both rows load the same list; they differ in the screen title and in whether selecting a row
// reports and closes.
void TestRegionMenu::pickUpTapsAndDials_data() {
    QTest::addColumn<bool>("canChoose");
    QTest::newRow("view only") << false;
    QTest::newRow("chooser") << true;
}

void TestRegionMenu::pickUpTapsAndDials() {
    QFETCH(bool, canChoose);
    QpUtility::setCity(u"2"_s, u"上海市"_s);
    m_app->server().answerStatus(QpApiPickUp::kGetPickUPList.path(), 200, {{u"pickup"_s, QJsonArray{place(3001, u"绿野鲜果（徐家汇店）"_s, u"上海市徐汇区漕溪北路88号"_s)}}});
    PlaceCaller caller;
    auto* screen = openPlaces(canChoose, &caller);
    m_app->advance(500);
    QVERIFY(m_app->waitForRequests(1, QpApiPickUp::kGetPickUPList.path()));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(screen->title(), canChoose ? u"选择自提点"_s : u"查看自提点"_s);
    // Cleared so the count below holds only the URL opened by the phone button.
    QpApplication::clearOpenedURLs();
    auto* cell = qobject_cast<QpPickAddressCell*>(screen->cellForRowAtIndexPath(screen->tableView(), {0, 0}));
    QCOMPARE(cell->nameLable()->text(), u"绿野鲜果（徐家汇店）"_s);
    cell->phoneView()->click();
    QCOMPARE(QpApplication::openedURLs().size(), 1);
    // The opened URL's path is the phone number given by place().
    QCOMPARE(QpApplication::openedURLs().first().path(), u"021-64380001"_s);
    // In choosing mode the row is reported and the screen leaves the stack after a turn of the
    // event loop; view-only keeps the screen on top.
    screen->didSelectRowAtIndexPath(screen->tableView(), {0, 0});
    QCoreApplication::processEvents();
    QCOMPARE(caller.chosen.size(), canChoose ? 1 : 0);
    QCOMPARE(top(m_frame) == screen, !canChoose);
    // The reported reference points at the same model object the screen lists, compared by
    // pointer.
    if (canChoose) QVERIFY(caller.chosen.first().get() == screen->pickUpAddressPlace().first().get());
}

// A district request that fails in transport must keep the rows already shown and end the loading
// state.
void TestRegionMenu::pickUpKeepsRowsOnFailure() {
    QpUtility::setCity(u"2"_s, u"上海市"_s);
    m_app->server().answerStatus(QpApiPickUp::kGetPickUPList.path(), 200, {{u"pickup"_s, QJsonArray{place(3001, u"绿野鲜果（徐家汇店）"_s, u"上海市徐汇区漕溪北路88号"_s)}}});
    auto* screen = openPlaces(true, nullptr);
    m_app->advance(500);
    QVERIFY(m_app->waitForRequests(1, QpApiPickUp::kGetPickUPList.path()));
    QVERIFY(m_app->waitForIdle());
    // Dropping the scripted answer lets failTransport govern the second request.
    m_app->server().clearScripts();
    m_app->server().failTransport(QpApiPickUp::kGetPickUPList.path());
    screen->menu()->tapColumn(2);
    // Row 3 of the district column is a real district, so choosing it asks for the list again
    // after 500 ms.
    screen->menu()->chooseRow(3);
    m_app->advance(500);
    QVERIFY(m_app->waitForRequests(2, QpApiPickUp::kGetPickUPList.path()));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(screen->pickUpAddressPlace().size(), 1);
    // A zero loading count shows the failed request did not leave a loading state behind.
    QCOMPARE(screen->countLoading(), quint64(0));
}

QTEST_MAIN(TestRegionMenu)
#include "tst_region_menu.moc"
