/*
 * Qt Test cases check the mapping of store answers: the store list page, the favourite store list
 * that inherits from it, the store detail, and the registry lookup of these classes. Fixture
 * files, and inline bodies given to map<>(), are turned into models. Each test checks which
 * failures drop the whole answer and which ones only turn one nested store into a null reference.
 * It also checks how loosely typed fields such as offlinePayType and storeCount are coerced. The
 * key-path tables of the store list and of the favourites are compared to show that the subclass
 * reads the same inherited properties from other JSON paths.
 */
#include "QpModelFavoriteStoreList.h"
#include "QpModelMapper.h"
#include "QpModelRegistry.h"
#include "QpModelStoreDetail.h"
#include "QpModelStoreList.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include "tst_models_fixture.h"

using namespace Qt::StringLiterals;

using namespace QpModelsTest;

// Each slot is one test case, and each _data slot supplies the rows for the slot of the same name.
class TestModelsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storeList();
    void offlinePayType_data();
    void offlinePayType();
    void storeListPages_data();
    void storeListPages();
    void favouriteStores();
    void favouriteTableRemapsTheInheritedProperties();
    void storeDetail();
    void storeCount_data();
    void storeCount();
    void storeDetailFlags_data();
    void storeDetailFlags();
    void registryKnowsTheClasses();
};

// Maps the store list fixture and checks its first entry field by field, then how the other three
// entries cope with a text pay type, a null disabled and a missing pay type.
void TestModelsStore::storeList() {
    const QpModelRef<QpModelStoreList> page = QpModelMapper::fromJson<QpModelStoreList>(fixture("store_list.json"));
    QVERIFY(page.has());
    QVERIFY(page->hasMore);
    QCOMPARE(page->list.size(), 4);

    const QpModelStore& entry = page->list.at(0);
    QCOMPARE(entry.discount->content.toString(), u"会员享9折");
    QCOMPARE(entry.discountList.size(), 2);
    QCOMPARE(entry.discountList.at(1).name.toString(), u"满减");
    // discountType is compared as unsigned (2u), so it is a plain integer field, not a boxed
    // value.
    QCOMPARE(entry.discountList.at(1).discountType, 2u);
    const QpModelStoreItem& store = *entry.store;
    QCOMPARE(store.storeId.toInt(), 3021);
    QCOMPARE(store.merchantId.toInt(), 8801);
    QCOMPARE(store.name.toString(), u"老城隍庙点心（豫园店）");
    QCOMPARE(store.regionName.toString(), u"黄浦区");
    QCOMPARE(store.address.toString(), u"上海市黄浦区豫园路85号");
    QCOMPARE(store.phoneNums.toString(), u"021-63551111,021-63552222");
    QCOMPARE(store.logoUrl.toString(), u"http://img.example.cn/store/3021.jpg");
    // has() is true while toString() is empty: the key was present with an empty value, which is
    // not the same as an absent key.
    QVERIFY(store.merchantExUrl.has());
    QCOMPARE(store.merchantExUrl.toString(), QString());
    QCOMPARE(store.merchantTypeName.toString(), u"餐饮美食");
    QCOMPARE(store.merchantLabel.toString(), u"老字号");
    QCOMPARE(store.openTime.toString(), u"09:00-21:30");
    QCOMPARE(store.longitude.toDouble(), 121.49238);
    QCOMPARE(store.latitude.toDouble(), 31.22705);
    QCOMPARE(store.distance.toString(), u"850m");
    // offlinePayType is a plain unsigned field with no absent state; offlinePayType_data lists how
    // each JSON form of it is coerced.
    QCOMPARE(store.offlinePayType, 2u);
    QCOMPARE(store.desc.toString(), u"豫园商城内，临近九曲桥。");
    QCOMPARE(store.verifyCode.toString(), u"A3021");
    QCOMPARE(store.tips.toString(), u"节假日排队较长");
    QCOMPARE(store.httpImageUrl.toString(), u"https://img.example.cn/store/3021.jpg");
    QCOMPARE(store.storeName.toString(), u"老城隍庙点心（豫园店）");
    QVERIFY(!store.disabled);

    // The pay type sent as the text 2 counts as 2.
    QCOMPARE(page->list.at(1).store->offlinePayType, 2u);
    QVERIFY(page->list.at(1).discount.isNull());
    QVERIFY(page->list.at(1).discountList.isAbsent());
    // A null disabled loses the store alone; the entry stays.
    QVERIFY(page->list.value(2).has());
    QVERIFY(page->list.at(2).store.isNull());
    // The store reference is null, yet reading a field through it gives the default 0.
    QCOMPARE(page->list.at(2).store->offlinePayType, 0u);
    // No pay type at all: 0.
    QCOMPARE(page->list.at(3).store->offlinePayType, 0u);
    QVERIFY(page->list.at(3).store->disabled);
}

// Each row: the JSON of offlinePayType ("-" leaves the key out) and the value held; "fail" rows lose the store.
void TestModelsStore::offlinePayType_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<quint64>("payType");

    QTest::newRow("number 2") << QByteArray("2") << true << quint64(2);
    QTest::newRow("text 2") << QByteArray(R"("2")") << true << quint64(2);
    // Both null and a missing key give 0 and keep the store, unlike a null boolean.
    QTest::newRow("null") << QByteArray("null") << true << quint64(0);
    QTest::newRow("missing") << QByteArray("-") << true << quint64(0);
    QTest::newRow("number 1") << QByteArray("1") << true << quint64(1);
    // Blanks around the digits are tolerated, so " 2 " reads as 2.
    QTest::newRow("text with blanks") << QByteArray(R"(" 2 ")") << true << quint64(2);
    // A text without digits gives 0 and does not fail the store.
    QTest::newRow("text without digits") << QByteArray(R"("闪付")") << true << quint64(0);
    // The fraction 2.0 reads as 2.
    QTest::newRow("fraction") << QByteArray("2.0") << true << quint64(2);
    // Only an object fails the store, and the detail still maps with a null store.
    QTest::newRow("object") << QByteArray("{}") << false << quint64(0);
}

void TestModelsStore::offlinePayType() {
    QFETCH(QByteArray, value);
    QFETCH(bool, kept);
    QFETCH(quint64, payType);
    // A "-" row gives an empty suffix, which leaves the key out. Any other row appends
    // ,"offlinePayType": and the row's raw JSON, so the text row builds
    // {"store":{"storeId":3021,"offlinePayType":"2"},"storeCount":1}.
    const QByteArray field = value == "-" ? QByteArray() : R"(,"offlinePayType":)" + value;
    const QpModelRef<QpModelStoreDetail> detail =
        map<QpModelStoreDetail>(R"({"store":{"storeId":3021)" + field + R"(},"storeCount":1})");
    QVERIFY(detail.has());
    QCOMPARE(detail->store.has(), kept);
    // For the object row the store is null, and the read gives the default 0, which is why payType
    // is 0 there.
    QCOMPARE(detail->store->offlinePayType, payType);
}

// Each row: a store-list body; whether it maps; whether `list` is there; its size.
void TestModelsStore::storeListPages_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<bool>("hasList");
    QTest::addColumn<int>("size");

    // A null hasMore fails the page even when the list holds a store.
    QTest::newRow("null hasMore") << QByteArray(R"({"stores":{"hasMore":null,"list":[{"store":{}}]}})") << false
                                  << false << 0;
    // Without list the page still maps, with list absent and a size of 0.
    QTest::newRow("stores without list") << QByteArray(R"({"stores":{"hasMore":false}})") << true << false << 0;
    // hasMore and list placed directly in body are not read, because the store list looks only
    // under body.stores.
    QTest::newRow("shaped like the favourites") << QByteArray(R"({"hasMore":true,"list":[{"store":{}}]})") << true
                                                << false << 0;
    // The null element is kept as an entry, so the size counts it: 2.
    QTest::newRow("null entry kept") << QByteArray(R"({"stores":{"hasMore":false,"list":[null,{"store":{}}]}})")
                                     << true << true << 2;
}

void TestModelsStore::storeListPages() {
    QFETCH(QByteArray, body);
    QFETCH(bool, mapped);
    QFETCH(bool, hasList);
    QFETCH(int, size);
    const QpModelRef<QpModelStoreList> page = map<QpModelStoreList>(body);
    QCOMPARE(page.has(), mapped);
    // When the answer does not map there are no fields to inspect.
    if (!mapped)
        return;
    QCOMPARE(page->list.has(), hasList);
    QCOMPARE(page->list.size(), size);
}

// Maps the favourites fixture as favourites and then as a plain store list, to show that the two
// classes read the same JSON differently.
void TestModelsStore::favouriteStores() {
    const QpModelRef<QpModelFavoriteStoreList> favourites =
        QpModelMapper::fromJson<QpModelFavoriteStoreList>(fixture("favorite_store_list.json"));
    QVERIFY(favourites.has());
    QVERIFY(!favourites->hasMore);
    QCOMPARE(favourites->list.size(), 2);
    QCOMPARE(favourites->list.at(0).store->name.toString(), u"老城隍庙点心（豫园店）");
    QCOMPARE(favourites->list.at(0).store->offlinePayType, 2u);
    QCOMPARE(favourites->list.at(0).discount->content.toString(), u"会员享9折");
    QCOMPARE(favourites->list.at(1).store->name.toString(), u"百联超市（淮海店）");
    QVERIFY(favourites->list.at(1).store->disabled);
    // The favourites are a store list to every reader of one.
    QVERIFY(favourites.as<QpModelStoreList>().has());
    QCOMPARE(favourites.as<QpModelStoreList>()->list.size(), 2);

    // The same answer read as a plain store list finds nothing under "body.stores".
    const QpModelRef<QpModelStoreList> plain = QpModelMapper::fromJson<QpModelStoreList>(fixture("favorite_store_list.json"));
    QVERIFY(plain.has());
    QVERIFY(plain->list.isAbsent());
}

// Both classes share head, hasMore and list, but only the store list reads them under body.stores.
void TestModelsStore::favouriteTableRemapsTheInheritedProperties() {
    const QpModelClass& favourites = QpModelFavoriteStoreList::staticModelClass();
    QCOMPARE(favourites.keyPathTable(), (QHash<QString, QString>{{u"head"_s, u"head"_s},
                                                                 {u"hasMore"_s, u"body.hasMore"_s},
                                                                 {u"list"_s, u"body.list"_s}}));
    QCOMPARE(QpModelStoreList::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"head"_s, u"head"_s},
                                      {u"hasMore"_s, u"body.stores.hasMore"_s},
                                      {u"list"_s, u"body.stores.list"_s}}));
    // No property of its own: the same three property keys as the store list.
    QCOMPARE(favourites.properties().size(), QpModelStoreList::staticModelClass().properties().size());
    // inherits() confirms the subclass relation that lets as<QpModelStoreList>() succeed in
    // favouriteStores.
    QVERIFY(favourites.inherits(QpModelStoreList::staticModelClass()));

    // A body shaped like a store list gives the favourites nothing to read: the answer maps, list
    // is absent and hasMore is false.
    const QpModelRef<QpModelFavoriteStoreList> shapedLikeList =
        map<QpModelFavoriteStoreList>(R"({"stores":{"hasMore":true,"list":[{"store":{}}]}})");
    QVERIFY(shapedLikeList.has());
    QVERIFY(shapedLikeList->list.isAbsent());
    QVERIFY(!shapedLikeList->hasMore);
    // A null at body.hasMore, the favourites' own path, fails the answer.
    QVERIFY(map<QpModelFavoriteStoreList>(R"({"hasMore":null})").isNull());
    // A null under the store list's own path does not matter to the favourites.
    QVERIFY(map<QpModelFavoriteStoreList>(R"({"stores":{"hasMore":null},"hasMore":true})").has());
}

// Maps the store detail fixture: the nested store, the count, the flags, the limit and the share
// link.
void TestModelsStore::storeDetail() {
    const QpModelRef<QpModelStoreDetail> detail = QpModelMapper::fromJson<QpModelStoreDetail>(fixture("store_detail.json"));
    QVERIFY(detail.has());
    QCOMPARE(detail->store->storeId.toInt(), 3021);
    QCOMPARE(detail->store->storeName.toString(), u"老城隍庙点心（豫园店）");
    QCOMPARE(detail->store->openTime.toString(), u"09:00-21:30");
    QCOMPARE(detail->store->offlinePayType, 2u);
    QCOMPARE(detail->store->desc.toString(), u"豫园商城内，临近九曲桥。");
    // storeCount is unsigned; storeCount_data shows that its coercions differ from those of
    // offlinePayType.
    QCOMPARE(detail->storeCount, 6u);
    QVERIFY(detail->display);
    // quickpasslimit is kept as text with its two decimals.
    QCOMPARE(detail->quickpasslimit.toString(), u"5000.00");
    QCOMPARE(detail->shareLink.toString(), u"https://m.example.cn/share/store/3021");
    QVERIFY(!detail->favorited);
}

// Each row: the JSON of storeCount ("-" leaves it out); whether the answer maps; the count.
void TestModelsStore::storeCount_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<quint64>("count");

    QTest::newRow("number") << QByteArray("3") << true << quint64(3);
    // Unlike offlinePayType, a text storeCount fails the whole detail answer.
    QTest::newRow("text 3") << QByteArray(R"("3")") << false << quint64(0);
    // A null also fails the answer, where for offlinePayType it gave 0.
    QTest::newRow("null") << QByteArray("null") << false << quint64(0);
    QTest::newRow("missing") << QByteArray("-") << true << quint64(0);
    // The boolean true counts as 1.
    QTest::newRow("boolean") << QByteArray("true") << true << quint64(1);
    // 3.7 is cut down to 3, not rounded.
    QTest::newRow("fraction cut") << QByteArray("3.7") << true << quint64(3);
    QTest::newRow("object") << QByteArray("{}") << false << quint64(0);
}

void TestModelsStore::storeCount() {
    QFETCH(QByteArray, value);
    QFETCH(bool, mapped);
    QFETCH(quint64, count);
    const QByteArray field = value == "-" ? QByteArray() : R"(,"storeCount":)" + value;
    // The count sits beside store in the body, so a bad value fails the whole answer rather than
    // only the store.
    const QpModelRef<QpModelStoreDetail> detail = map<QpModelStoreDetail>(R"({"store":{"storeId":1})" + field + "}");
    QCOMPARE(detail.has(), mapped);
    if (mapped)
        QCOMPARE(detail->storeCount, count);
}

// Each row gives a detail body and whether it maps. A null display or favorited fails the answer,
// while a null or failing store only nulls the store.
void TestModelsStore::storeDetailFlags_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("mapped");
    QTest::newRow("null display") << QByteArray(R"({"display":null})") << false;
    QTest::newRow("null favorited") << QByteArray(R"({"favorited":null})") << false;
    QTest::newRow("null store") << QByteArray(R"({"store":null,"display":true})") << true;
    // The null disabled fails the store alone, as it does in storeList.
    QTest::newRow("store failing alone") << QByteArray(R"({"store":{"disabled":null},"display":true})") << true;
    // A null quickpasslimit maps and leaves the limit absent.
    QTest::newRow("null limit") << QByteArray(R"({"quickpasslimit":null})") << true;
}

void TestModelsStore::storeDetailFlags() {
    QFETCH(QByteArray, body);
    QFETCH(bool, mapped);
    const QpModelRef<QpModelStoreDetail> detail = map<QpModelStoreDetail>(body);
    QCOMPARE(detail.has(), mapped);
    if (mapped) {
        // Every row that maps ends with store null and quickpasslimit absent, because each row
        // either omits them, sends null, or has a store that fails.
        QVERIFY(detail->store.isNull());
        QVERIFY(detail->quickpasslimit.isAbsent());
    }
}

// Each class must be valid and registered under its own name.
void TestModelsStore::registryKnowsTheClasses() {
    for (const QpModelClass* cls : {&QpModelStoreItem::staticModelClass(), &QpModelStore::staticModelClass(),
                                    &QpModelStoreList::staticModelClass(), &QpModelFavoriteStoreList::staticModelClass(),
                                    &QpModelStoreDetail::staticModelClass()}) {
        QVERIFY2(cls->isValid(), qPrintable(cls->name()));
        // The pointer comparison requires classNamed() to return the very object that
        // staticModelClass() returns, not an equal copy.
        QCOMPARE(QpModelRegistry::classNamed(cls->name()), cls);
    }
}

// Provides main() without a GUI application; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestModelsStore)
#include "tst_models_store.moc"
