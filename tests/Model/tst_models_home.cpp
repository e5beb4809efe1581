/*
 * Checks that the home-page, city and search-history model classes map from JSON as the screens
 * expect. Fixtures and inline bodies go through QpModelMapper::fromJson, and each test then reads
 * the typed properties back. The data-driven pairs put one encoded parameter per row into a
 * minimal page, so each row isolates how a single field decodes. The search-history tests also
 * cover equality, hashing and an archive/unarchive round trip. The last test checks that every
 * class named here is valid and that QpModelRegistry finds it under its own name.
 */
#include "QpHomePageSearchModel.h"
#include "QpModelCity.h"
#include "QpModelHomeMainPageInfo.h"
#include "QpModelMapper.h"
#include "QpModelRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include "tst_models_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using namespace QpModelsTest;

// Wraps the body in a head with status 200, as map<T> does, but is fixed to the main-page class. A
// body that is not JSON object text stops the whole run through qFatal in object(), not just this
// test.
QpModelRef<QpModelHomeMainPageInfo> homePage(const QByteArray& body) {
    return QpModelMapper::fromJson<QpModelHomeMainPageInfo>(object(R"({"head":{"status":200},"body":)" + body + "}"));
}

// The keyword of a decoded parameter that holds a JSON object.
QString keywordOf(const QpText& parameter) {
    // Parses the decoded text as JSON. If it is not an object, the keyword comes out as an empty
    // string. A failed decode then shows up as a failed compare against the expected keyword, not
    // as a crash.
    return QJsonDocument::fromJson(parameter.toString().toUtf8()).object().value(u"keyword").toString();
}

// Writes both fields through edit(). Two entries built from the same words and tab must compare
// equal and hash alike, which searchHistoryEntries relies on.
QpModelRef<QpModelHomeSearchItem> search(const QString& words, const QString& tab) {
    QpModelRef<QpModelHomeSearchItem> item;
    item.edit().searchName = words;
    item.edit().searchCategary = tab;
    return item;
}

}  // namespace

class TestModelsHome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainPage();
    void advertisementParameters_data();
    void advertisementParameters();
    void moreButtonParameter_data();
    void moreButtonParameter();
    void topWithoutMiddle();
    void middleBlockWithNullFlagIsLeftOut_data();
    void middleBlockWithNullFlagIsLeftOut();
    void cityList();
    void searchHistoryEntries();
    void searchHistoryArchive();
    void registryKnowsTheClasses();
};

// The advertParamB64 and moreButtonParamB64 properties are checked in decoded form, so the
// expected texts are the decoded ones. Parameters that hold a JSON object are compared by their
// keyword through keywordOf.
void TestModelsHome::mainPage() {
    const QpModelRef<QpModelHomeMainPageInfo> page =
        QpModelMapper::fromJson<QpModelHomeMainPageInfo>(fixture("home_main_page.json"));
    QVERIFY(page.has());

    QCOMPARE(page->topAdList.size(), 3);
    QCOMPARE(page->topAdList.at(0).advertType.toInt(), 1);
    QCOMPARE(page->topAdList.at(0).advertParamB64.toString(), u"https://m.example.cn/activity/spring.html?from=app");
    QCOMPARE(page->topAdList.at(0).image.toString(), u"http://img.example.cn/ad/top1.jpg");
    QCOMPARE(page->topAdList.at(1).advertType.toInt(), 2);
    QCOMPARE(page->topAdList.at(1).advertParamB64.toString(), u"10086");
    QCOMPARE(page->topAdList.at(2).advertType.toInt(), 3);
    QCOMPARE(keywordOf(page->topAdList.at(2).advertParamB64), u"咖啡");
    // Items have no head of their own.
    QVERIFY(page->topAdList.at(0).head.isNull());

    // The first middle block is the full case: an ad list, both flags set, a title and a
    // more-button parameter that decodes to a keyword object.
    QCOMPARE(page->middleAdList.size(), 2);
    const QpModelHomeMiddleAdItem& block = page->middleAdList.at(0);
    QCOMPARE(block.templateCode.toInt(), 1);
    QCOMPARE(block.advertList.size(), 2);
    QCOMPARE(block.advertList.at(0).advertType.toInt(), 6);
    QCOMPARE(block.advertList.at(0).advertParamB64.toString(), u"3021");
    QCOMPARE(keywordOf(block.advertList.at(1).advertParamB64), u"火锅");
    QVERIFY(block.hasMoreButton);
    QVERIFY(block.isHeader);
    QCOMPARE(block.title.toString(), u"精选商户");
    QCOMPARE(keywordOf(block.moreButtonParamB64), u"超市");
    QCOMPARE(block.moreButtonText.toString(), u"更多");

    const QpModelHomeMiddleAdItem& plain = page->middleAdList.at(1);
    QCOMPARE(plain.templateCode.toInt(), 3);
    // An empty JSON array gives a present list with no items (has() and isEmpty() both true),
    // which differs from an absent list.
    QVERIFY(plain.advertList.has());
    QVERIFY(plain.advertList.isEmpty());
    QVERIFY(!plain.isHeader);
    QCOMPARE(plain.title.toString(), u"限时特惠");
    // A null parameter decodes to an empty text.
    QVERIFY(plain.moreButtonParamB64.isText());
    QCOMPARE(plain.moreButtonParamB64.toString(), QString());

    // Collecting codes and names in order checks both content and order with one compare each, so
    // the fixture's menu order must match these lists.
    QStringList codes;
    QStringList names;
    for (const QpModelHomeFuncItem& item : page->menuItems) {
        codes.append(item.code.toString());
        names.append(item.name.toString());
    }
    QCOMPARE(codes, (QStringList{u"M10"_s, u"M11"_s, u"M12"_s, u"M14"_s}));
    QCOMPARE(names, (QStringList{u"扫一扫"_s, u"话费充值"_s, u"会员卡"_s, u"爱心公益"_s}));
    // Index 3 is the fourth menu entry; type and sequenceNumber are compared as integers.
    QCOMPARE(page->menuItems.at(3).type.toInt(), 2);
    QCOMPARE(page->menuItems.at(3).sequenceNumber.toInt(), 5);
    QCOMPARE(page->menuItems.at(3).url.toString(), u"http://m.example.cn/charity");
    QCOMPARE(page->menuItems.at(3).icon.toString(), u"http://img.example.cn/menu/charity.png");
}

// Each row: the JSON of advertParamB64 ("-" leaves the key out), whether the property holds a value, and
// the text it holds.
void TestModelsHome::advertisementParameters_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("text");

    QTest::newRow("web address") << QByteArray(R"("aHR0cHM6Ly9tLmV4YW1wbGUuY24vYWN0aXZpdHkvc3ByaW5nLmh0bWw/ZnJvbT1hcHA=")")
                                 << true << u"https://m.example.cn/activity/spring.html?from=app"_s;
    QTest::newRow("identifier") << QByteArray(R"("MTAwODY=")") << true << u"10086"_s;
    QTest::newRow("keyword object") << QByteArray(R"("eyJrZXl3b3JkIjoi5ZKW5ZWhIn0=")") << true
                                    << u"{\"keyword\":\"咖啡\"}"_s;
    // The encoded string holds a JSON \n escape, so the property receives a real line break inside
    // the base64 text. The expected text equals the keyword-object row, so the decoder must skip
    // the break rather than fail.
    QTest::newRow("line breaks inside") << QByteArray(R"("eyJrZXl3b3JkIjoi\n5ZKW5ZWhIn0=")") << true
                                        << u"{\"keyword\":\"咖啡\"}"_s;
    // A JSON null counts as present with an empty text, like the empty string below. A missing key
    // or an undecodable value leaves the property without a value.
    QTest::newRow("null") << QByteArray("null") << true << QString();
    QTest::newRow("empty") << QByteArray(R"("")") << true << QString();
    // Per the row name, the decoded bytes are not valid UTF-8, and such a value leaves the
    // property without a value (present is false) instead of holding a damaged text.
    QTest::newRow("not UTF-8") << QByteArray(R"("/w==")") << false << QString();
    // "-" is a marker that the test turns into leaving the key out entirely.
    QTest::newRow("missing") << QByteArray("-") << false << QString();
}

void TestModelsHome::advertisementParameters() {
    QFETCH(QByteArray, value);
    QFETCH(bool, present);
    QFETCH(QString, text);
    // Builds the key and its value, or nothing for "-". For the null row the item becomes
    // {"advertType":1,"advertParamB64":null,"image":"i"}.
    const QByteArray parameter = value == "-" ? QByteArray() : R"(,"advertParamB64":)" + value;
    const QpModelRef<QpModelHomeMainPageInfo> page =
        homePage(R"({"advert":{"top":{"advertList":[{"advertType":1)" + parameter + R"(,"image":"i"}]}}})");
    QVERIFY(page.has());
    QCOMPARE(page->topAdList.size(), 1);
    const QpText& decoded = page->topAdList.at(0).advertParamB64;
    QCOMPARE(decoded.has(), present);
    // The text is checked only when a value is expected; an absent text is only checked through
    // has().
    if (present) {
        QVERIFY(decoded.isText());
        QCOMPARE(decoded.toString(), text);
    }
    // The image is still read in every row, so a parameter that fails to decode costs only that
    // property, not the item.
    QCOMPARE(page->topAdList.at(0).image.toString(), u"i");
}

void TestModelsHome::moreButtonParameter_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("text");

    QTest::newRow("keyword object") << QByteArray(R"("eyJrZXl3b3JkIjoi6LaF5biCIn0=")") << true
                                    << u"{\"keyword\":\"超市\"}"_s;
    QTest::newRow("null") << QByteArray("null") << true << QString();
    // A truncated encoded value is dropped like the non-UTF-8 one. The test below also compares
    // toString() with an empty QString for that row, so an absent text must read as an empty
    // string.
    QTest::newRow("truncated UTF-8") << QByteArray(R"("5Li")") << false << QString();
}

void TestModelsHome::moreButtonParameter() {
    QFETCH(QByteArray, value);
    QFETCH(bool, present);
    QFETCH(QString, text);
    const QpModelRef<QpModelHomeMainPageInfo> page = homePage(
        R"({"advert":{"middle":[{"templateCode":2,"hasMoreButton":true,"isHeader":true,"moreButtonParamB64":)" + value +
        "}]}}");
    QVERIFY(page.has());
    QCOMPARE(page->middleAdList.size(), 1);
    QCOMPARE(page->middleAdList.at(0).moreButtonParamB64.has(), present);
    QCOMPARE(page->middleAdList.at(0).moreButtonParamB64.toString(), text);
}

void TestModelsHome::topWithoutMiddle() {
    const QpModelRef<QpModelHomeMainPageInfo> page =
        homePage(R"({"advert":{"top":{"advertList":[{"advertType":2,"advertParamB64":"MTAwODY="}]}}})");
    QVERIFY(page.has());
    QCOMPARE(page->topAdList.size(), 1);
    // With no middle or menu key, both lists are absent rather than empty.
    QVERIFY(page->middleAdList.isAbsent());
    QVERIFY(page->menuItems.isAbsent());
    // first() on the absent list must still give an item whose title reads empty; this line
    // depends on that.
    QCOMPARE(page->middleAdList.first().title.toString(), QString());

    // An empty middle array is enough for middleAdList to be present, while the missing top key
    // leaves topAdList absent.
    const QpModelRef<QpModelHomeMainPageInfo> noTop = homePage(R"({"advert":{"middle":[]}})");
    QVERIFY(noTop.has());
    QVERIFY(noTop->topAdList.isAbsent());
    QVERIFY(noTop->middleAdList.has());
}

void TestModelsHome::middleBlockWithNullFlagIsLeftOut_data() {
    QTest::addColumn<QByteArray>("flag");
    QTest::newRow("isHeader") << QByteArray("isHeader");
    QTest::newRow("hasMoreButton") << QByteArray("hasMoreButton");
}

// A null in either boolean flag drops only that block. The blocks before and after stay in their
// order, so three blocks give two, and the one with isHeader true becomes index 1.
void TestModelsHome::middleBlockWithNullFlagIsLeftOut() {
    QFETCH(QByteArray, flag);
    const QpModelRef<QpModelHomeMainPageInfo> page =
        homePage(R"({"advert":{"middle":[{"title":"一"},{"title":"二",")" + flag +
                 R"(":null},{"title":"三","isHeader":true}]}})");
    QVERIFY(page.has());
    QCOMPARE(page->middleAdList.size(), 2);
    QCOMPARE(page->middleAdList.at(0).title.toString(), u"一");
    QCOMPARE(page->middleAdList.at(1).title.toString(), u"三");
    QVERIFY(page->middleAdList.at(1).isHeader);
}

void TestModelsHome::cityList() {
    // The list of hot cities and the list of open cities are mapped independently from the same
    // answer.
    const QpModelRef<QpModelCity> cities = QpModelMapper::fromJson<QpModelCity>(fixture("city_list.json"));
    QVERIFY(cities.has());
    QCOMPARE(cities->hotCitys.size(), 2);
    QCOMPARE(cities->openCitys.size(), 3);
    const QpModelCityItem& shanghai = cities->hotCitys.at(0);
    QCOMPARE(shanghai.regionName.toString(), u"上海");
    QCOMPARE(shanghai.fullName.toString(), u"上海市");
    // The selected city is stored as the text form of the id.
    QCOMPARE(shanghai.regionId.toString(), u"2");
    QCOMPARE(shanghai.regionCode.toString(), u"310100");
    QCOMPARE(shanghai.regionSymbol.toString(), u"SH");
    QCOMPARE(shanghai.firstLetter.toString(), u"S");
    // Reading the first letters in order checks that openCitys keeps the order of the JSON array.
    QStringList letters;
    for (const QpModelCityItem& city : cities->openCitys)
        letters.append(city.firstLetter.toString());
    QCOMPARE(letters, (QStringList{u"B"_s, u"H"_s, u"S"_s}));
    QCOMPARE(cities->openCitys.at(1).regionName.toString(), u"杭州");
}

// Equality depends on both fields: the same words under another tab must not compare equal.
void TestModelsHome::searchHistoryEntries() {
    const QpModelRef<QpModelHomeSearchItem> products = search(u"咖啡"_s, u"商品"_s);
    const QpModelRef<QpModelHomeSearchItem> again = search(u"咖啡"_s, u"商品"_s);
    const QpModelRef<QpModelHomeSearchItem> stores = search(u"咖啡"_s, u"门店"_s);
    QVERIFY(*products == *again);
    QCOMPARE(qHash(*products), qHash(*again));
    QVERIFY(!(*products == *stores));

    // Mapped from JSON as an entry of the history.
    const QpModelRef<QpHomePageSearchModel> history = QpModelMapper::fromJson<QpHomePageSearchModel>(
        object(R"({"items":[{"searchName":"咖啡","searchCategary":"商品"},{"searchName":"火锅","searchCategary":"商户"}]})"));
    QVERIFY(history.has());
    QCOMPARE(history->items.size(), 2);
    // An entry mapped from JSON must equal one built through edit() with the same values.
    QVERIFY(history->items.at(0) == *products);
    QCOMPARE(history->items.at(1).searchCategary.toString(), u"商户");
    // The key path table maps each property name to its JSON key; here it has a single entry, and
    // the key is the property's own name.
    QCOMPARE(QpHomePageSearchModel::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"items"_s, u"items"_s}}));
}

void TestModelsHome::searchHistoryArchive() {
    QpHomePageSearchModel history;
    // The list is cleared so that it is present and empty before the entries are added.
    history.items.clear();
    // prepend puts the newest entry first, so after the second prepend the second entry is at
    // index 0 and the first one at index 1, as checked below.
    history.items.prepend(search(u"咖啡"_s, u"商品"_s));
    history.items.prepend(search(u"百联超市"_s, u"商户"_s));
    const QByteArray bytes = QpModelMapper::archive(history);

    const QpModelRef<QpHomePageSearchModel> back = QpModelMapper::unarchive<QpHomePageSearchModel>(bytes);
    QVERIFY(back.has());
    QVERIFY(*back == history);
    QCOMPARE(back->items.size(), 2);
    QCOMPARE(back->items.at(0).searchName.toString(), u"百联超市");
    QCOMPARE(back->items.at(1).searchCategary.toString(), u"商品");
    // Archiving the unarchived model must give the same bytes again, so the archive form is stable
    // across a round trip.
    QCOMPARE(QpModelMapper::archive(*back), bytes);

    // An empty history reads back as an empty list, not as no list.
    QpHomePageSearchModel empty;
    empty.items.clear();
    // Round trip of the cleared list, which must come back present and empty.
    const QpModelRef<QpHomePageSearchModel> emptyBack =
        QpModelMapper::unarchive<QpHomePageSearchModel>(QpModelMapper::archive(empty));
    QVERIFY(emptyBack.has());
    QVERIFY(emptyBack->items.has());
    QVERIFY(emptyBack->items.isEmpty());
}

void TestModelsHome::registryKnowsTheClasses() {
    // The list is built from pointers, and classNamed must return the same pointer, so each class
    // is registered as one shared instance.
    for (const QpModelClass* cls :
         {&QpModelHomeMainPageInfo::staticModelClass(), &QpModelHomeAdItem::staticModelClass(),
          &QpModelHomeMiddleAdItem::staticModelClass(), &QpModelHomeFuncItem::staticModelClass(),
          &QpModelCity::staticModelClass(), &QpModelCityItem::staticModelClass(),
          &QpHomePageSearchModel::staticModelClass(), &QpModelHomeSearchItem::staticModelClass()}) {
        // The class name is passed as the failure message so that a failing row names its class.
        QVERIFY2(cls->isValid(), qPrintable(cls->name()));
        QCOMPARE(QpModelRegistry::classNamed(cls->name()), cls);
    }
}

// Runs the slots without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestModelsHome)
#include "tst_models_home.moc"
