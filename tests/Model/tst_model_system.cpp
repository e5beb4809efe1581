/*
 * Exercises the JSON-to-model mapper on system-level answers: address lists, version checks, the
 * system cache of merchant types and category trees, summary counters and the cart list. Each case
 * wraps a body in a head/body envelope with answer(), maps it through QpModelMapper::fromJson and
 * checks which fields end up present, absent or null. It also checks when a whole model or a
 * single list entry is dropped. Later cases round-trip the cache through archive and unarchive,
 * compare the key-path tables that tie properties to JSON paths, and look up every class in the
 * registry by name.
 */
#include "QpModelCartList.h"
#include "QpModelCheckCDN.h"
#include "QpModelCheckUpdate.h"
#include "QpModelMapper.h"
#include "QpModelRegistry.h"
#include "QpModelSummaryReport.h"
#include "QpModelSystemCache.h"

#include <QJsonDocument>
#include <QtTest>

#include "tst_models_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using QpModelsTest::object;

// Wraps a raw body in an envelope whose head reports status 200 and an empty exception, so each
// test writes only the body; the bytes are spliced in unparsed, so the body must itself be a valid
// JSON value.
QJsonObject answer(const QByteArray& body) {
    return object("{\"head\":{\"status\":200,\"exception\":\"\"},\"body\":" + body + "}");
}

// Collects each item's name in list order, giving one value that compares a whole level of a
// category tree at once.
QStringList categoryNames(const QpModelList<QpModelProductCategoryItem>& list) {
    QStringList names;
    for (const QpModelProductCategoryItem& item : list)
        names.append(item.name.toString());
    return names;
}

}  // namespace

// Qt Test runs each private slot as a case; a slot ending in _data feeds table rows to the slot of
// the same name without the suffix.
class TestModelSystem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addressListWithoutUpdate();
    void addressListWithNullVersionFails();
    void addressListDropsEntriesWithNullPorts();
    void versionCheck();
    void systemCacheEndToEnd();
    void summaryReport_data();
    void summaryReport();
    void cartList();
    void keyPathTables();
};

// A false updateFlag with no cdnList still maps: the list stays absent rather than empty, and
// size() on an absent list reports 0.
void TestModelSystem::addressListWithoutUpdate() {
    const QpModelRef<QpModelCheckCDN> cdn =
        QpModelMapper::fromJson<QpModelCheckCDN>(answer(R"({"updateFlag":false,"verNo":3})"));
    QVERIFY(cdn.has());
    QVERIFY(!cdn->updateFlag);
    QCOMPARE(cdn->verNo, 3);
    QVERIFY(cdn->cdnList.isAbsent());
    QCOMPARE(cdn->cdnList.size(), 0);
}

// A null in either scalar, verNo or updateFlag, makes the whole answer fail to map, even though
// the first body's cdnList is well formed.
void TestModelSystem::addressListWithNullVersionFails() {
    QVERIFY(QpModelMapper::fromJson<QpModelCheckCDN>(answer(R"({"updateFlag":true,"verNo":null,"cdnList":[]})")).isNull());
    QVERIFY(QpModelMapper::fromJson<QpModelCheckCDN>(answer(R"({"updateFlag":null,"verNo":1})")).isNull());
}

// Shows entry-level filtering: the entry whose sslPort is null is dropped while the others
// survive, so indices shift and the third entry is read at index 1. Numeric text such as "4" and
// "81" is read as a number, and a literal 0 sslPort is kept, so null, not zero, removes an entry.
void TestModelSystem::addressListDropsEntriesWithNullPorts() {
    const QpModelRef<QpModelCheckCDN> cdn = QpModelMapper::fromJson<QpModelCheckCDN>(answer(
        R"({"updateFlag":true,"verNo":"4","cdnList":[)"
        R"({"name":"app","address":"a.example.com","port":8080,"sslPort":8443},)"
        R"({"name":"file","address":"f.example.com","port":80,"sslPort":null},)"
        R"({"name":"cdn","address":"c.example.com","port":"81","sslPort":0}]})"));
    QVERIFY(cdn.has());
    QVERIFY(cdn->updateFlag);
    QCOMPARE(cdn->verNo, 4);
    QCOMPARE(cdn->cdnList.size(), 2);
    QCOMPARE(cdn->cdnList.at(0).name.toString(), u"app");
    QCOMPARE(cdn->cdnList.at(0).address.toString(), u"a.example.com");
    QCOMPARE(cdn->cdnList.at(0).port, 8080);
    QCOMPARE(cdn->cdnList.at(0).sslPort, 8443);
    QCOMPARE(cdn->cdnList.at(1).name.toString(), u"cdn");
    QCOMPARE(cdn->cdnList.at(1).port, 81);
    QCOMPARE(cdn->cdnList.at(1).sslPort, 0);
}

// A nested versionInfo object maps into its own model, and isForce given as the number 1 reads as
// true.
void TestModelSystem::versionCheck() {
    const QpModelRef<QpModelCheckUpdate> update = QpModelMapper::fromJson<QpModelCheckUpdate>(answer(
        R"({"isForce":1,"hasNewVersion":true,"versionInfo":{"versionNo":"2.1.0","downloadUrl":"https://d/m.plist",)"
        R"("appVersionDescription":"修复问题","size":"12M"}})"));
    QVERIFY(update.has());
    QVERIFY(update->isForce);
    QVERIFY(update->hasNewVersion);
    QCOMPARE(update->versionInfo->versionNo.toString(), u"2.1.0");
    QCOMPARE(update->versionInfo->downloadUrl.toString(), u"https://d/m.plist");
    QCOMPARE(update->versionInfo->appVersionDescription.toString(), u"修复问题");
    QCOMPARE(update->versionInfo->size.toString(), u"12M");

    // With isForce and versionInfo absent the answer still maps: isForce reads false, and reading
    // through the null versionInfo yields an absent field instead of failing.
    const QpModelRef<QpModelCheckUpdate> none =
        QpModelMapper::fromJson<QpModelCheckUpdate>(answer(R"({"hasNewVersion":false})"));
    QVERIFY(none.has());
    QVERIFY(!none->isForce);
    QVERIFY(none->versionInfo.isNull());
    QVERIFY(none->versionInfo->versionNo.isAbsent());
}

// Maps the cache by class name through the string overload, then casts the generic reference with
// as<>. The body mixes the cases one answer can hold: a null flag, a flag given as text "0", and a
// category tree three levels deep whose children are sometimes empty and sometimes missing.
void TestModelSystem::systemCacheEndToEnd() {
    const QByteArray body =
        R"({"timeStamp":1700000000000,"merchantTypeList":[)"
        R"({"merchantTypeId":1,"parentId":0,"name":"餐饮","code":"F","isHomePageDisplay":true,"icon":"http://i/1.png"},)"
        R"({"merchantTypeId":2,"name":"丽人","isHomePageDisplay":null},)"
        R"({"merchantTypeId":3,"name":"购物","isHomePageDisplay":"0"}],)"
        R"("productCategoryList":[)"
        R"({"productCategoryId":10,"parentId":0,"level":1,"name":"食品","iconUrl":"http://i/10.png","children":[)"
        R"({"productCategoryId":11,"parentId":10,"level":2,"name":"零食","children":[)"
        R"({"productCategoryId":111,"parentId":11,"level":3,"name":"坚果","children":[]}]},)"
        R"({"productCategoryId":12,"parentId":10,"level":2,"name":"饮料"}]},)"
        R"({"productCategoryId":20,"level":1,"name":"家电","children":[]}]})";
    const QpModelRef<QpModelObject> mapped = QpModelMapper::fromJson(u"QpModelSystemCache", answer(body));
    const QpModelRef<QpModelSystemCache> cache = mapped.as<QpModelSystemCache>();
    QVERIFY(cache.has());
    QCOMPARE(cache->head->status.toInt(), 200);
    QCOMPARE(cache->timeStamp.toLongLong(), 1700000000000);

    // Of three merchant types only two remain: id 2 has a null isHomePageDisplay and is dropped,
    // so at(1) is id 3, whose text "0" reads as false.
    QCOMPARE(cache->merchantTypeList.size(), 2);
    const QpModelMerchantTypeItem& food = cache->merchantTypeList.at(0);
    QCOMPARE(food.merchantTypeId.toLongLong(), 1);
    QCOMPARE(food.parentId.toLongLong(), 0);
    QCOMPARE(food.name.toString(), u"餐饮");
    QCOMPARE(food.code.toString(), u"F");
    QVERIFY(food.isHomePageDisplay);
    QCOMPARE(food.icon.toString(), u"http://i/1.png");
    QCOMPARE(cache->merchantTypeList.at(1).merchantTypeId.toLongLong(), 3);
    QVERIFY(!cache->merchantTypeList.at(1).isHomePageDisplay);

    QCOMPARE(categoryNames(cache->productCategoryList), (QStringList{u"食品"_s, u"家电"_s}));
    const QpModelProductCategoryItem& top = cache->productCategoryList.at(0);
    QCOMPARE(top.productCategoryId.toLongLong(), 10);
    QCOMPARE(top.iconUrl.toString(), u"http://i/10.png");
    // The children key maps into list, and each nested level uses the same item type again.
    QCOMPARE(categoryNames(top.list), (QStringList{u"零食"_s, u"饮料"_s}));
    QCOMPARE(top.list.at(0).list.at(0).name.toString(), u"坚果");
    QCOMPARE(top.list.at(0).list.at(0).level.toInt(), 3);
    // An empty children array gives a present, empty list, while the missing key on id 12 leaves
    // its list absent; the two states stay distinct.
    QVERIFY(top.list.at(0).list.at(0).list.has());
    QVERIFY(top.list.at(0).list.at(0).list.isEmpty());
    QVERIFY(top.list.at(1).list.isAbsent());
    QVERIFY(cache->productCategoryList.at(1).list.has());
    // Nested items also have a head field, but it stays null because only the envelope carries a
    // head.
    QVERIFY(top.head.isNull());

    // The session keeps a copy with a local entry in front; the answer itself stays as mapped.
    QpModelList<QpModelProductCategoryItem> sessionList = cache->productCategoryList;
    QpModelProductCategoryItem all;
    all.productCategoryId = -1;
    all.name = u"全部"_s;
    sessionList.prepend(all);
    QCOMPARE(categoryNames(sessionList), (QStringList{u"全部"_s, u"食品"_s, u"家电"_s}));
    // Still two entries here, so the prepend changed only the copy.
    QCOMPARE(cache->productCategoryList.size(), 2);

    // The archive is checked to be deterministic: mapping the same body again gives identical
    // bytes, and unarchiving gives a model equal to the cache under operator==.
    const QByteArray archived = QpModelMapper::archive(*cache);
    QCOMPARE(QpModelMapper::archive(*QpModelMapper::fromJson<QpModelSystemCache>(answer(body))), archived);
    QVERIFY(*QpModelMapper::unarchive<QpModelSystemCache>(archived) == *cache);
}

// Each row: the favorites fragment spliced into the body; whether privatesSummary maps; the
// expected favoriteStoreCount.
void TestModelSystem::summaryReport_data() {
    QTest::addColumn<QByteArray>("favorites");
    QTest::addColumn<bool>("hasFavorites");
    QTest::addColumn<qint64>("stores");

    QTest::newRow("counters")
        << QByteArray(R"("favoriteSummary":{"favoriteMerchantCount":1,"favoriteStoreCount":2,"favoriteProductCount":3})")
        << true << qint64(2);
    // A single null counter loses the whole favorites summary, not only that counter.
    QTest::newRow("null counter")
        << QByteArray(R"("favoriteSummary":{"favoriteMerchantCount":1,"favoriteStoreCount":null,"favoriteProductCount":3})")
        << false << qint64(0);
    // The property is privatesSummary but its key path is body.favoriteSummary, so a body keyed by
    // the property name leaves it unmapped.
    QTest::newRow("property name instead of key")
        << QByteArray(R"("privatesSummary":{"favoriteMerchantCount":1,"favoriteStoreCount":2,"favoriteProductCount":3})")
        << false << qint64(0);
}

// Reading favoriteStoreCount through a missing privatesSummary gives 0, so that comparison holds
// in every row; the other three summaries map in all rows whatever happens to the favorites one.
void TestModelSystem::summaryReport() {
    QFETCH(QByteArray, favorites);
    QFETCH(bool, hasFavorites);
    QFETCH(qint64, stores);
    const QpModelRef<QpModelSummaryReport> report = QpModelMapper::fromJson<QpModelSummaryReport>(
        answer("{" + favorites +
               R"(,"shoppingCartSummary":{"itemCount":4},"messageSummary":{"newMessageCount":5},)"
               R"("orderSummary":{"waitPayOrderCount":6,"waitReceivOnlineOrderCount":7}})"));
    QVERIFY(report.has());
    QCOMPARE(report->privatesSummary.has(), hasFavorites);
    QCOMPARE(report->privatesSummary->favoriteStoreCount, stores);
    if (hasFavorites) {
        QCOMPARE(report->privatesSummary->favoriteMerchantCount, 1);
        QCOMPARE(report->privatesSummary->favoriteProductCount, 3);
    }
    QCOMPARE(report->shoppingCartSummary->itemCount, 4);
    QCOMPARE(report->messageSummary->newMessageCount, 5);
    QCOMPARE(report->orderSummary->waitPayOrderCount, 6);
    QCOMPARE(report->orderSummary->waitReceivOnlineOrderCount, 7);
}

// An empty timeOutCartList array is present and empty; a body with no keys at all still maps,
// leaving merchantCartList absent.
void TestModelSystem::cartList() {
    const QpModelRef<QpModelCartList> cart = QpModelMapper::fromJson<QpModelCartList>(
        answer(R"({"merchantCartList":[{"merchantId":1,"cartList":[]}],"timeOutCartList":[]})"));
    QVERIFY(cart.has());
    QCOMPARE(cart->merchantCartList.size(), 1);
    QVERIFY(cart->timeOutCartList.has());
    QVERIFY(cart->timeOutCartList.isEmpty());
    const QpModelRef<QpModelCartList> empty = QpModelMapper::fromJson<QpModelCartList>(answer("{}"));
    QVERIFY(empty->merchantCartList.isAbsent());
}

// Envelope models prefix body fields with body. while head stays at the top level; nested items
// use their own keys, such as children for list. The registry loop reports the missing class name
// as the failure message.
void TestModelSystem::keyPathTables() {
    QCOMPARE(QpModelCartList::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"head"_s, u"head"_s},
                                      {u"merchantCartList"_s, u"body.merchantCartList"_s},
                                      {u"timeOutCartList"_s, u"body.timeOutCartList"_s}}));
    QCOMPARE(QpModelSummaryReport::staticModelClass().keyPathTable().value(u"privatesSummary"_s),
             u"body.favoriteSummary");
    QCOMPARE(QpModelProductCategoryItem::staticModelClass().keyPathTable().value(u"list"_s), u"children");
    QCOMPARE(QpModelCheckCDNItem::staticModelClass().keyPathTable().size(), 4);
    for (const char* name : {"QpModelCheckCDN", "QpModelCheckCDNItem", "QpModelCheckUpdate", "QpModeCheckUpdateVersionInfo",
                             "QpModelSystemCache", "QpModelMerchantTypeItem", "QpModelProductCategoryItem",
                             "QpModelSummaryReport", "QpModelSummaryReportPrivates", "QpModelSummaryReportShoppingCart",
                             "QpModelSummaryReportMessage", "QpModelSummaryReportOrder", "QpModelCartList"})
        QVERIFY2(QpModelRegistry::classNamed(QString::fromLatin1(name)), name);
}

// Runs the cases without a GUI application object; the moc include supplies the Q_OBJECT code for
// a class defined in this .cpp file.
QTEST_GUILESS_MAIN(TestModelSystem)
#include "tst_model_system.moc"
