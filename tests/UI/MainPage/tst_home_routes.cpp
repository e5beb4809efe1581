// Where home advertisements and menu entries lead, and the home page's row heights.
#include "MainPageViewController.h"
#include "QpADTypeViewTableViewCell.h"
#include "QpFuncTableViewCell.h"
#include "QpHomeRoutes.h"
#include "QpModelScalar.h"
#include "QpModelHomeAdItem.h"
#include "QpModelHomeFuncItem.h"
#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QpHomeRoute::Kind)
Q_DECLARE_METATYPE(QpHomeRoute::Stack)

class TestHomeRoutes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void adverts_data();
    void adverts();
    void quoteReplacementIsStoredForListsOnly();
    void menu_data();
    void menu();
    void leadingInteger_data();
    void leadingInteger();
    void rowHeights_data();
    void rowHeights();
    void menuItemWidths_data();
    void menuItemWidths();
};

// Each row gives the advert type and its raw parameter, then the screen, storyboard, inputs and
// stack that forAdvert is expected to produce; an empty screen marks a row that must route to the
// web instead.
void TestHomeRoutes::adverts_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("storyboard");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QpHomeRoute::Stack>("stack");
    using S = QpHomeRoute::Stack;
    // A type 1 advert opens its parameter as a web address, and the space must come back
    // percent-encoded as %20; adverts() checks this one fixed address, so any other web row would
    // need its own check.
    QTest::newRow("web") << 1 << "https://example.com/a b" << "" << "" << QVariantMap{} << S::Own;
    // The product id is the number at the start of the parameter, so "12abc" gives 12 (the same
    // rule leadingInteger tests below).
    QTest::newRow("product 12abc") << 2 << "12abc" << "QpProductDetailViewController" << "ProductStoryboard"
                                   << QVariantMap{{"productId", 12}} << S::Own;
    // With no leading digits the id falls to 0 and the route still goes to the product screen.
    QTest::newRow("product without digits") << 2 << "abc" << "QpProductDetailViewController" << "ProductStoryboard"
                                            << QVariantMap{{"productId", 0}} << S::Own;
    // Single quotes in the JSON are still read, so the keyword reaches the screen as keyWords,
    // next to a fixed listIn of 1.
    QTest::newRow("product list single quotes") << 3 << "{'keyword':'茶'}" << "QpProductListViewController" << "ProductStoryboard"
                                                << QVariantMap{{"keyWords", "茶"}, {"listIn", 1}} << S::Frame;
    // When the parameter does not parse, only the fixed listIn input is left and the route still
    // opens the list.
    QTest::newRow("product list bad json") << 3 << "{oops" << "QpProductListViewController" << "ProductStoryboard"
                                           << QVariantMap{{"listIn", 1}} << S::Frame;
    QTest::newRow("merchant") << 4 << "1001" << "QpMerchantDetailViewController" << "QpMerchant"
                              << QVariantMap{{"merchantId", 1001}} << S::Frame;
    QTest::newRow("merchant list") << 5 << "{\"keyword\":\"美食\"}" << "QpMerchantListViewController" << "QpMerchant"
                                   << QVariantMap{{"keyWord", "美食"}} << S::Frame;
    // A leading blank is skipped, so " 3008" still gives store 3008.
    QTest::newRow("store") << 6 << " 3008" << "QpShopDetailViewController" << "Shop" << QVariantMap{{"storeId", 3008}} << S::Own;
    // Unlike types 3 and 5, a type 7 parameter in single quotes is not read as JSON, so only the
    // fixed type input of 1 remains.
    QTest::newRow("store list single quotes") << 7 << "{'keyword':'茶'}" << "QpShopListViewController" << "Shop"
                                              << QVariantMap{{"type", 1}} << S::Frame;
    QTest::newRow("store list") << 7 << "{\"keyword\":\"超市\"}" << "QpShopListViewController" << "Shop"
                                << QVariantMap{{"type", 1}, {"keyword", "超市"}} << S::Frame;
}

// The advert is built from the row's raw type and parameter, and then only the route that
// forAdvert returns is checked.
void TestHomeRoutes::adverts() {
    QFETCH(int, type);
    QFETCH(QString, param);
    QFETCH(QString, screen);
    QFETCH(QString, storyboard);
    QFETCH(QVariantMap, inputs);
    QFETCH(QpHomeRoute::Stack, stack);
    QpModelHomeAdItem advert;
    advert.advertType = QpNumber(type);
    advert.advertParamB64 = QpText(param);
    const QpHomeRoute route = QpHomeRoutes::forAdvert(advert);
    if (screen.isEmpty()) {
        QCOMPARE(route.kind, QpHomeRoute::Kind::Web);
        QCOMPARE(route.address, u"https://example.com/a%20b"_s);
        return;
    }
    QCOMPARE(route.kind, QpHomeRoute::Kind::Screen);
    QCOMPARE(route.screen.nameString(), screen);
    QCOMPARE(route.screen.storyboardString(), storyboard);
    QCOMPARE(route.stack, stack);
    // Keys are compared first so that an extra or missing input fails. Values are then compared as
    // strings, so an int in the row and a qint64 in the route still match.
    QCOMPARE(route.inputs.keys(), inputs.keys());
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) QCOMPARE(route.inputs.value(it.key()).toString(), it.value().toString());
}

// forAdvert writes the double-quoted form of the parameter back into the advert it was given for
// types 3 and 5. For type 7 the single-quoted text is left as it was.
void TestHomeRoutes::quoteReplacementIsStoredForListsOnly() {
    for (int type : {3, 5, 7}) {
        QpModelHomeAdItem advert;
        advert.advertType = QpNumber(type);
        advert.advertParamB64 = QpText(u"{'keyword':'x'}"_s);
        // The returned route is ignored here; only the change to advert.advertParamB64 is checked.
        QpHomeRoutes::forAdvert(advert);
        QCOMPARE(advert.advertParamB64.toString(), type == 7 ? u"{'keyword':'x'}"_s : u"{\"keyword\":\"x\"}"_s);
    }
}

void TestHomeRoutes::menu_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QpHomeRoute::Kind>("kind");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QVariantMap>("inputs");
    using K = QpHomeRoute::Kind;
    // Menu parameters reach forMenu as base64 text, so this helper encodes each JSON literal the
    // way the item would carry it.
    const auto b64 = [](const char* text) { return QString::fromLatin1(QByteArray(text).toBase64()); };
    // Codes M10 to M13 on type 0 each map to one fixed screen, and only M11 adds an input (type
    // 0).
    QTest::newRow("M10") << 0 << "M10" << "" << K::Screen << "QpProductListViewController" << QVariantMap{};
    QTest::newRow("M11") << 0 << "M11" << "" << K::Screen << "QpShopListViewController" << QVariantMap{{"type", 0}};
    QTest::newRow("M12") << 0 << "M12" << "" << K::Screen << "QpCharityListViewController" << QVariantMap{};
    QTest::newRow("M13") << 0 << "M13" << "" << K::Screen << "QpRechargeMainViewController" << QVariantMap{};
    // The keyword comes out renamed to keyWord and the merchant type id passes through, even
    // though the JSON uses single quotes.
    QTest::newRow("M14 keyword and type") << 0 << "M14" << b64("{'keyword':'food','merchantTypeId':3}") << K::Screen
                                          << "QpMerchantListViewController" << QVariantMap{{"keyWord", "food"}, {"merchantTypeId", 3}};
    // A blank keyword and a merchant type id of 0 are both dropped, leaving no inputs at all.
    QTest::newRow("M14 type 0, blank keyword") << 0 << "M14" << b64("{'keyword':'  ','merchantTypeId':0}") << K::Screen
                                               << "QpMerchantListViewController" << QVariantMap{};
    // Base64 that decodes to something other than JSON still opens the merchant list, just with no
    // filters.
    QTest::newRow("M14 not json") << 0 << "M14" << b64("nonsense") << K::Screen << "QpMerchantListViewController" << QVariantMap{};
    // A code on type 0 that is not recognised yields an Upgrade route rather than Nothing.
    QTest::newRow("unknown code") << 0 << "M99" << "" << K::Upgrade << "" << QVariantMap{};
    // The %E4%B8%AD already in the path must stay as it is. The raw 中 in the query must be encoded
    // to its UTF-8 bytes, giving the address checked in menu().
    QTest::newRow("web") << 1 << "" << "http://example.com/%E4%B8%AD?q=中" << K::Web << "" << QVariantMap{};
    // Blank addresses and the javascript: and file: schemes all give Nothing, so only real web
    // addresses are opened.
    QTest::newRow("web without address") << 1 << "" << "  " << K::Nothing << "" << QVariantMap{};
    QTest::newRow("javascript") << 1 << "" << "javascript:alert(1)" << K::Nothing << "" << QVariantMap{};
    QTest::newRow("file") << 1 << "" << "file:///etc/passwd" << K::Nothing << "" << QVariantMap{};
}

void TestHomeRoutes::menu() {
    QFETCH(int, type);
    QFETCH(QString, code);
    QFETCH(QString, url);
    QFETCH(QpHomeRoute::Kind, kind);
    QFETCH(QString, screen);
    QFETCH(QVariantMap, inputs);
    QpModelHomeFuncItem item;
    item.type = QpNumber(type);
    item.code = QpText(code);
    item.url = QpText(url);
    const QpHomeRoute route = QpHomeRoutes::forMenu(item);
    QCOMPARE(route.kind, kind);
    // The screen name is compared on every row; for routes that are not screens the row expects it
    // to be empty.
    QCOMPARE(route.screen.nameString(), screen);
    // Every menu route that opens a screen must use the Frame stack.
    if (kind == QpHomeRoute::Kind::Screen) QCOMPARE(route.stack, QpHomeRoute::Stack::Frame);
    if (kind == QpHomeRoute::Kind::Web) QCOMPARE(route.address, u"http://example.com/%E4%B8%AD?q=%E4%B8%AD"_s);
    QCOMPARE(route.inputs.keys(), inputs.keys());
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) QCOMPARE(route.inputs.value(it.key()).toString(), it.value().toString());
}

// Leading blanks are skipped, a sign is taken, and reading stops at the first character that is
// not a digit. Values past the qint64 range clamp to its limits instead of wrapping; twenty nines
// exceed the nineteen-digit maximum.
void TestHomeRoutes::leadingInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("digits then letters") << "12abc" << qint64(12);
    QTest::newRow("none") << "abc" << qint64(0);
    QTest::newRow("blanks and sign") << "  -7x" << qint64(-7);
    QTest::newRow("saturates") << "99999999999999999999" << std::numeric_limits<qint64>::max();
    QTest::newRow("saturates below") << "-99999999999999999999" << std::numeric_limits<qint64>::min();
}

void TestHomeRoutes::leadingInteger() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(QpModelScalar::leadingInteger(text), value);
}

// Each height is the width times a factor, plus 30 for a header row. For example, code 3 at 375
// gives 187.5 + 30 = 217.5, and code 7 at 320 gives 106.67 + 30 = 136.67.
void TestHomeRoutes::rowHeights_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("isHeader");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<QString>("identifier");
    // Each code is run at two widths, so a height that happens to match at one width cannot pass
    // by accident. Row names read like "3 header at 375".
    for (qreal w : {320.0, 375.0}) {
        const QByteArray at = " at " + QByteArray::number(w);
        QTest::addRow("%s%s", "2", at.constData()) << 2 << false << w << w * 0.5 << "OneViewCell";
        QTest::addRow("%s%s", "3 header", at.constData()) << 3 << true << w << w * 0.5 + 30 << "OneAddTwoViewCell";
        QTest::addRow("%s%s", "5", at.constData()) << 5 << false << w << w * 0.25 << "TwoEqualViewCell";
        QTest::addRow("%s%s", "7 header", at.constData()) << 7 << true << w << w / 3 + 30 << "ThreeEqualViewCell";
        QTest::addRow("%s%s", "8", at.constData()) << 8 << false << w << w * 0.25 << "FourRectEqualViewCells";
        QTest::addRow("%s%s", "11", at.constData()) << 11 << false << w << w * 0.5 << "threeAndOneViewViewCell";
        QTest::addRow("%s%s", "12", at.constData()) << 12 << false << w << w * 0.5 << "OneViewCell";
    }
}

void TestHomeRoutes::rowHeights() {
    QFETCH(int, code);
    QFETCH(bool, isHeader);
    QFETCH(qreal, width);
    QFETCH(qreal, height);
    QFETCH(QString, identifier);
    // QCOMPARE on qreal uses a fuzzy comparison, so the w / 3 rows match despite floating-point
    // rounding.
    QCOMPARE(QpADTypeViewTableViewCell::heightFor(code, isHeader, width), height);
    QCOMPARE(QpADTypeViewTableViewCell::identifierForTemplate(code), identifier);
    // The menu row heights do not depend on the data row: 0 items give 0, 7 items give 80 and 8
    // items give 160.
    QCOMPARE(MainPageViewController::menuRowHeight(0), 0.0);
    QCOMPARE(MainPageViewController::menuRowHeight(7), 80.0);
    QCOMPARE(MainPageViewController::menuRowHeight(8), 160.0);
}

void TestHomeRoutes::menuItemWidths_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<qreal>("width");
    // For a 375-wide row, 4 or 8 items expect 93.75 each, while 5 or 9 items expect 375 / 4.4,
    // about 85.23 each.
    QTest::newRow("4") << 4 << 375 / 4.0;
    QTest::newRow("5") << 5 << 375 / 4.4;
    QTest::newRow("8") << 8 << 375 / 4.0;
    QTest::newRow("9") << 9 << 375 / 4.4;
}

void TestHomeRoutes::menuItemWidths() {
    QFETCH(int, count);
    QFETCH(qreal, width);
    QCOMPARE(QpFuncTableViewCell::itemWidth(count, 375), width);
}

// QTEST_MAIN runs every private slot in turn, and the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestHomeRoutes)
#include "tst_home_routes.moc"
