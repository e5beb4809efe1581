// The store list against the fake server: path and body by mode, the filter bar's choices, the
// filter page's answer, the search page's reload, the cells and what they open.
#include "QpAnimation.h"
#include "QpApiStore.h"
#include "QpButton.h"
#include "QpCollectionView.h"
#include "QpDropListView.h"
#include "QpDropListViewButtonTypeBase.h"
#include "QpDropListViewOption.h"
#include "QpLabel.h"
#include "QpLocationManager.h"
#include "QpMapService.h"
#include "QpModelMerchantTypeItem.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSearchViewController.h"
#include "QpSession.h"
#include "QpShopFilterViewController.h"
#include "QpShopListCollectionViewCell.h"
#include "QpSwitch.h"
#include "QpShopListViewController.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTagLabel.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpTransformView.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QJsonArray>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// One pull-to-refresh round: the refresh animation plus the paged list's request delay. Tests
// advance by this before waiting for a request.
constexpr qint64 kPullToRequest = QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs;

// One store as the list reply nests it under `store`. Label, address, coordinates and the empty
// logo are the same for every store.
QJsonObject store(int id, const QString& name, const QString& distance, int payType) {
    return {{u"store"_s, QJsonObject{{u"storeId"_s, id}, {u"name"_s, name}, {u"merchantLabel"_s, u"鲜果直供"_s},
                                     {u"address"_s, u"上海市徐汇区漕溪北路88号"_s}, {u"distance"_s, distance},
                                     {u"offlinePayType"_s, payType}, {u"latitude"_s, 31.19}, {u"longitude"_s, 121.43},
                                     {u"logoUrl"_s, u""_s}}}};
}

// Ids count up from 3001 and names from 1号店. Store 0 gets a blank distance " " and store i gets
// "i.2km" (i = 1 gives 1.2km). `payType` is 2 for even i and 1 for odd i, so the first store is 2
// and the second is 1.
QJsonObject stores(int count, bool hasMore = false) {
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(store(3001 + i, u"绿野鲜果（%1号店）"_s.arg(i + 1), i == 0 ? u" "_s : u"%1.2km"_s.arg(i), i % 2 ? 1 : 2));
    // The reply wraps the list and `hasMore` under `stores`.
    return {{u"stores"_s, QJsonObject{{u"list"_s, list}, {u"hasMore"_s, hasMore}}}};
}

}  // namespace

class TestShopList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pathAndBodyByMode_data();
    void pathAndBodyByMode();
    void dropListChoices_data();
    void dropListChoices();
    void districtsOfTheCity_data();
    void districtsOfTheCity();
    void filterPageAnswer();
    void searchTurnsKeywordListIntoSearchResult();
    void cellsAndWhatTheyOpen();
    void mapWithoutStoresToasts();
    void relocateSpinsUntilTheFix();

private:
    // Defaults to the by-type path, which is the one every mode except "by merchant" requests.
    QpShopListViewController* open(const QVariantMap& inputs, const QString& path = QpApiStore::kGetStoresByType.path());
    // The merchant categories of the system cache: 全部分类 and 美食 (1).
    void useCategories();
    // Opens the option list of a bar button and taps one of its rows.
    void choose(QpShopListViewController* screen, int button, int row);
    std::unique_ptr<QpTestApp> m_app;
    QpNavigationController* m_nav = nullptr;
};

void TestShopList::init() {
    // No position fix by default. relocateSpinsUntilTheFix installs one for itself.
    QpLocationManager::setPositionProvider([] { return std::optional<QpLocationCoordinate>(); });
    m_app = std::make_unique<QpTestApp>();
    // The by-type reply is 10 stores with `hasMore` true, so a next page can be asked for. The
    // by-merchant reply is 3 stores with no more.
    m_app->server().answerStatus(QpApiStore::kGetStoresByType.path(), 200, stores(10, true));
    m_app->server().answerStatus(QpApiStore::kGetStoresByMerchant.path(), 200, stores(3));
}

void TestShopList::cleanup() {
    // The app goes first, then the location manager is restored, so no screen still using it
    // outlives the reset.
    m_app.reset();
    QpLocationManager::reset();
}

QpShopListViewController* TestShopList::open(const QVariantMap& inputs, const QString& path) {
    QpViewController* screen = QpScreenRegistry::instantiate(u"Shop"_s, u"QpShopListViewController"_s);
    // Inputs are set before the push, so the first request is built from them.
    QpSetScreenInputs(screen, inputs);
    m_nav = new QpNavigationController(new QpBaseViewController);
    m_app->env().window()->setRootViewController(m_nav);
    m_nav->pushViewController(screen, false);
    // Time is advanced first because the first request only goes out after the refresh animation
    // and request delay.
    m_app->advance(kPullToRequest);
    if (!m_app->waitForRequests(1, path) || !m_app->waitForIdle()) return nullptr;
    m_app->advance(0);
    // A screen of the wrong class comes back null, after the request checks.
    return qobject_cast<QpShopListViewController*>(screen);
}

void TestShopList::useCategories() {
    QpModelMerchantTypeItem all;
    all.name = QpText(u"全部分类"_s);
    QpModelMerchantTypeItem food;
    food.name = QpText(u"美食"_s);
    food.merchantTypeId = QpNumber(1);
    QpModelList<QpModelMerchantTypeItem> categories;
    categories.append(all);
    categories.append(food);
    // The category button takes its options from the session. Row 1, 美食, carries id 1 and the
    // first row carries none.
    m_app->session().setMerchantCategoryList(categories);
}

void TestShopList::choose(QpShopListViewController* screen, int button, int row) {
    QpDropListView* bar = screen->ibDropList();
    QVERIFY(bar);
    // Clicking the bar button opens its option list; the advance lets that open before its table
    // is read.
    QTest::mouseClick(bar->button(quint64(button)), Qt::LeftButton);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QpTableView* options = bar->dropListOption()->ibTableView();
    // Rows are looked up in section 0 of the option table.
    QpTableViewCell* cell = options->cellForRowAtIndexPath({0, row});
    QVERIFY(cell);
    QTest::mouseClick(cell, Qt::LeftButton);
    m_app->advance(QpAnimation::kDefaultDurationMs);
}

void TestShopList::pathAndBodyByMode_data() {
    QTest::addColumn<uint>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("keyword");   // sent
    QTest::addColumn<bool>("filters");      // the bar and the location row show
    // Mode 0 sends an empty keyword even though 咖啡 is passed in.
    QTest::newRow("all stores") << 0u << QpApiStore::kGetStoresByType.path() << u""_s << true;
    // Mode 1 sends the keyword and shows no filter bar or location row.
    QTest::newRow("keyword list") << 1u << QpApiStore::kGetStoresByType.path() << u"咖啡"_s << false;
    // Mode 2 uses the by-merchant path.
    QTest::newRow("by merchant") << 2u << QpApiStore::kGetStoresByMerchant.path() << u"咖啡"_s << false;
    // Mode 3 sends the keyword and keeps the filters.
    QTest::newRow("search result") << 3u << QpApiStore::kGetStoresByType.path() << u"咖啡"_s << true;
}

void TestShopList::pathAndBodyByMode() {
    QFETCH(uint, type);
    QFETCH(QString, path);
    QFETCH(QString, keyword);
    QFETCH(bool, filters);
    QpShopListViewController* screen = open({{u"type"_s, type}, {u"keyword"_s, u"咖啡"_s}}, path);
    QVERIFY(screen);
    // Coordinates are expected to be whatever the map service holds, since no fix is provided.
    const QpLocationCoordinate here = QpMapService::instance()->location();
    QJsonObject expected{{u"keyword"_s, keyword}, {u"regionId"_s, 0}, {u"merchantTypeId"_s, 0}, {u"orderBy"_s, 1},
                         {u"longitude"_s, here.longitude}, {u"latitude"_s, here.latitude}, {u"pageSize"_s, 10},
                         {u"startIdx"_s, 0}, {u"distance"_s, 0}};
    // Only the by-type body carries `merchantId`, and `offlinePayType` -1 when no quick-pay filter
    // is set.
    if (path == QpApiStore::kGetStoresByType.path()) {
        expected.insert(u"merchantId"_s, 0);
        expected.insert(u"offlinePayType"_s, -1);
    }
    QCOMPARE(m_app->server().lastRequest(path).bodyObject(), expected);
    // The bar and the location row exist only in the modes whose `filters` column is true.
    QCOMPARE(screen->ibDropList() != nullptr, filters);
    QCOMPARE(screen->ibLoctionView() != nullptr, filters);
    // The next page asks from the stores already shown.
    if (path == QpApiStore::kGetStoresByType.path()) {
        // Refreshing the footer asks for the next page. Its `startIdx` is 10, the count of stores
        // the first reply returned.
        screen->datas()->footer()->beginRefreshing();
        m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
        QVERIFY(m_app->waitForRequests(2, path));
        QCOMPARE(m_app->server().lastRequest(path).bodyObject().value(u"startIdx"_s).toInt(), 10);
        QVERIFY(m_app->waitForIdle());
    }
}

void TestShopList::dropListChoices_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    // Button indexes are 0 for category, 1 for district and 2 for sort. Sort row 1 sends `orderBy`
    // 2, and row 0 sends the default 1.
    QTest::newRow("距离排序") << 2 << 1 << u"orderBy"_s << 2;
    QTest::newRow("默认排序") << 2 << 0 << u"orderBy"_s << 1;
    QTest::newRow("a district") << 1 << 2 << u"regionId"_s << 4;   // 徐汇区
    // Row 0 of the district list, 全部商区, sends `regionId` 0.
    QTest::newRow("全部商区") << 1 << 0 << u"regionId"_s << 0;
    // Needs the categories from `useCategories`: row 1 is 美食, whose id is 1.
    QTest::newRow("a category") << 0 << 1 << u"merchantTypeId"_s << 1;
}

void TestShopList::dropListChoices() {
    QFETCH(int, button);
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(int, value);
    useCategories();
    QpShopListViewController* screen = open({{u"type"_s, 0u}});
    QVERIFY(screen);
    choose(screen, button, row);
    // The choice triggers a fresh load, so a second request on the by-type path is awaited.
    m_app->advance(kPullToRequest);
    QVERIFY(m_app->waitForRequests(2, QpApiStore::kGetStoresByType.path()));
    QVERIFY(m_app->waitForIdle());
    const QJsonObject body = m_app->server().lastRequest(QpApiStore::kGetStoresByType.path()).bodyObject();
    QCOMPARE(body.value(key).toInt(), value);
    // Any new choice restarts from the first page.
    QCOMPARE(body.value(u"startIdx"_s).toInt(), 0);
    // The value must go out as a JSON number, not as a string.
    QVERIFY(body.value(key).isDouble());
}

void TestShopList::districtsOfTheCity_data() {
    QTest::addColumn<QString>("cityId");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::newRow("上海市") << u"2"_s << 17 << u"黄浦区"_s;
    QTest::newRow("北京市") << u"20"_s << 17 << u"东城区"_s;
    // An unknown city yields only 全部商区. `keys.value(1)` is then out of range and returns an empty
    // string, which matches `first`.
    QTest::newRow("unknown city") << u"99999"_s << 1 << u""_s;
}

void TestShopList::districtsOfTheCity() {
    QFETCH(QString, cityId);
    QFETCH(int, count);
    QFETCH(QString, first);
    // The city is set before `open`, so the district options are built from it.
    QpUtility::setCity(cityId, u"城市"_s);
    useCategories();
    QpShopListViewController* screen = open({{u"type"_s, 0u}});
    QVERIFY(screen);
    // The bar content's `list` entry 1 is the district button, and its `keys` are the option
    // titles.
    const QVariantMap district = screen->ibDropList()->content().value(u"list"_s).toList().value(1).toMap();
    const QStringList keys = district.value(u"keys"_s).toStringList();
    QCOMPARE(keys.size(), count);
    QCOMPARE(keys.value(0), u"全部商区"_s);
    QCOMPARE(keys.value(1), first);
    m_app->advance(QpAnimation::kDefaultDurationMs);   // the refresh header has gone
    if (cityId == u"2") QpTestUi::screenshot(m_app->env().window(), u"shop_list"_s);
}

void TestShopList::filterPageAnswer() {
    QpShopListViewController* screen = open({{u"type"_s, 0u}});
    QVERIFY(screen);
    // Button 3 does not open an option list; it pushes the filter page.
    QTest::mouseClick(screen->ibDropList()->button(3), Qt::LeftButton);   // 筛选
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QpViewController* filter = m_nav->topViewController();
    QVERIFY(QpScreenHasName(filter, u"QpShopFilterViewController"_s));
    // The page is handed the list's current state, with quick pay off, and the list itself as
    // receiver.
    QCOMPARE(filter->property("filterOnlyQuickPay").toBool(), false);
    QCOMPARE(filter->property("receiver").value<QpShopFilterReceiver>().object(), screen);
    // The real filter page: switch quick-pay stores on and confirm; the list loads again with it.
    auto* page = qobject_cast<QpShopFilterViewController*>(filter);
    QVERIFY(page);
    auto* quickPay = page->tableView()->findChild<QpSwitch*>(u"cSwitch"_s);
    QVERIFY(quickPay);
    QTest::mouseClick(quickPay, Qt::LeftButton);
    // Confirm is pressed through the navigation item, as a user would, rather than by calling the
    // action.
    auto* confirm = page->getNavigationItemWithType(QpNaviItemCode::Confirm, 0);
    QVERIFY(confirm);
    QTest::mouseClick(confirm, Qt::LeftButton);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(m_nav->topViewController(), screen);
    m_app->advance(kPullToRequest);
    QVERIFY(m_app->waitForRequests(2, QpApiStore::kGetStoresByType.path()));
    const QJsonObject body = m_app->server().lastRequest(QpApiStore::kGetStoresByType.path()).bodyObject();
    // Quick pay on is sent as `offlinePayType` 2, while `merchantId` stays 0 since no merchant was
    // chosen.
    QCOMPARE(body.value(u"offlinePayType"_s).toInt(), 2);
    QCOMPARE(body.value(u"merchantId"_s).toInt(), 0);
    // The filtered reload starts from the first page.
    QCOMPARE(body.value(u"startIdx"_s).toInt(), 0);
    QVERIFY(m_app->waitForIdle());
}

// The store list of a category (the "超市" advertisement's) searched from its title with the real
// search page: the page pops back, the title shows the keyword and the stores of the keyword load.
void TestShopList::searchTurnsKeywordListIntoSearchResult() {
    QpShopListViewController* screen = open({{u"type"_s, 0u}});
    QVERIFY(screen);
    // The title search opens the search page in category 2.
    screen->actionNaviTitleSearch();
    auto* search = qobject_cast<QpSearchViewController*>(m_nav->topViewController());
    QVERIFY(search);
    QCOMPARE(search->searchCategray(), 2);
    // The keyword is committed through an input method event, then Return submits it.
    QInputMethodEvent commit;
    commit.setCommitString(u"咖啡"_s);
    QCoreApplication::sendEvent(search->searchText(), &commit);
    QTest::keyClick(search->searchText(), Qt::Key_Return);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(m_nav->topViewController(), screen);
    QCOMPARE(screen->keyword(), u"咖啡"_s);   // the title's search box shows it
    // After the pop, the reload waits an extra loading delay before the usual refresh round.
    m_app->advance(QpPagedListBase::kLoadingDataDelayMs + kPullToRequest);
    QVERIFY(m_app->waitForRequests(2, QpApiStore::kGetStoresByType.path()));
    QVERIFY(m_app->waitForIdle());
    const QJsonObject body = m_app->server().lastRequest(QpApiStore::kGetStoresByType.path()).bodyObject();
    QCOMPARE(body.value(u"keyword"_s).toString(), u"咖啡"_s);
    QCOMPARE(body.value(u"startIdx"_s).toInt(), 0);
    QVERIFY(screen->ibDropList());   // the list keeps its filter bar
}

void TestShopList::cellsAndWhatTheyOpen() {
    // Keyword mode 1 has no filter bar, so the cells sit at the top of the collection.
    QpShopListViewController* screen = open({{u"type"_s, 1u}, {u"keyword"_s, u"鲜果"_s}});
    QVERIFY(screen);
    auto* first = qobject_cast<QpShopListCollectionViewCell*>(screen->ibCollectionView()->cellForItemAtIndexPath({0, 0}));
    QVERIFY(first);
    QCOMPARE(first->ibTitle()->text(), u"绿野鲜果（1号店）"_s);
    QCOMPARE(first->ibLocDistance()->text(), u"0.00 km"_s);   // a blank distance
    // The first store has `payType` 2 and shows the 闪 tag. The second has 1 and does not.
    QVERIFY(QpTestUi::visibleTexts(first->ibTag()).contains(u"闪"_s));
    auto* second = qobject_cast<QpShopListCollectionViewCell*>(screen->ibCollectionView()->cellForItemAtIndexPath({0, 1}));
    // A non-blank distance is shown exactly as the server sent it.
    QCOMPARE(second->ibLocDistance()->text(), u"1.2km"_s);
    QVERIFY(!QpTestUi::visibleTexts(second->ibTag()).contains(u"闪"_s));
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QpTestUi::screenshot(m_app->env().window(), u"shop_list_keyword"_s);
    // Tapping the second cell opens that store's detail, 3002 being 3001 + 1.
    QTest::mouseClick(second, Qt::LeftButton);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QpViewController* detail = m_nav->topViewController();
    QVERIFY(QpScreenHasName(detail, u"QpShopDetailViewController"_s));
    QCOMPARE(detail->property("storeId").toLongLong(), 3002);
}

void TestShopList::mapWithoutStoresToasts() {
    // The default scripts are dropped, so the only reply is an empty list.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiStore::kGetStoresByType.path(), 200, stores(0));
    QpShopListViewController* screen = open({{u"type"_s, 1u}, {u"keyword"_s, u"无"_s}});
    // An empty reply shows the empty-state text in the collection.
    QVERIFY(QpTestUi::visibleTexts(screen->ibCollectionView()).contains(u"空空如也，再看看别的吧"_s));
    QVERIFY(screen);
    screen->actionNaviItemMap();
    // With no stores the map action only shows `kNoStoresToast` and pushes nothing.
    QCOMPARE(QpTestUi::lastToast(), QpShopListViewController::kNoStoresToast);
    QCOMPARE(m_nav->topViewController(), screen);
}

void TestShopList::relocateSpinsUntilTheFix() {
    // A fixed coordinate, so relocating gets a fix.
    QpLocationManager::setPositionProvider([] { return std::optional<QpLocationCoordinate>(QpLocationCoordinate{31.235577, 121.479563}); });
    QpShopListViewController* screen = open({{u"type"_s, 0u}});
    QVERIFY(screen);
    // The relocate button is found by object name inside the location row.
    auto* button = screen->ibLoctionView()->findChild<QpButton*>(u"qpShopRelocate"_s);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The button spins while a fix is awaited.
    QVERIFY(screen->relocateButton()->animationForKey(u"rotationAnimation"_s).has_value());
    // One second is enough for the fix and its address to arrive.
    m_app->advance(1000);   // the fix and its address
    // The spin stops once the fix arrives, and the location name is filled in.
    QVERIFY(!screen->relocateButton()->animationForKey(u"rotationAnimation"_s).has_value());
    QVERIFY(!screen->ibLocName()->text().isEmpty());
}

QTEST_MAIN(TestShopList)
#include "tst_shop_list.moc"
