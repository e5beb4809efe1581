// The cart model: sections, selection, counts and sums in cents, capabilities and identifier texts.
#include "QpModelCartList.h"
#include "tst_models_fixture.h"

using namespace Qt::StringLiterals;
using namespace QpModelsTest;

namespace {
// A line: cart id, pieces, product and its price, and the order settings; "discount" adds a discount
// object (with memberPrice when `memberPrice` is not negative).
QJsonObject line(qint64 cartId, qint64 amount, double salePrice, int canPost = 1, int canPickUp = 1,
                 bool third = true, bool balance = true, bool cod = true, double memberPrice = -2) {
    // Each product id is the cart id plus 100, so cart 11 carries product 111 and the two id lists
    // never share values; every line is marked valid, whether it goes into a merchant group or
    // among the timed-out lines.
    QJsonObject item{{u"cart"_s, QJsonObject{{u"cartId"_s, cartId}, {u"amount"_s, amount}, {u"productId"_s, cartId + 100}}},
                     {u"product"_s, QJsonObject{{u"productId"_s, cartId + 100}, {u"salePrice"_s, salePrice},
                                                {u"isThirdPayment"_s, third}, {u"isBalancePayment"_s, balance},
                                                {u"cashOnDelivery"_s, cod}}},
                     {u"productDetail"_s, QJsonObject{{u"canPost"_s, canPost}, {u"canPickUp"_s, canPickUp}}},
                     {u"isvalid"_s, true}};
    // -2 is the no-discount marker: any larger value adds the discount object, and -1 then gives a
    // discount with no memberPrice, which linePrices expects to price at zero.
    if (memberPrice > -2) {
        QJsonObject discount{{u"content"_s, u"会员价"_s}};
        if (memberPrice >= 0) discount.insert(u"memberPrice"_s, memberPrice);
        item.insert(u"discount"_s, discount);
    }
    return item;
}

// Wraps the groups and the timed-out lines in an answer with head status 200; the model puts the
// timed-out lines into one extra section after the merchant groups, so with one group they are
// reached as section 1.
QpModelRef<QpModelCartList> cart(const QJsonArray& groups, const QJsonArray& invalid) {
    return QpModelMapper::fromJson<QpModelCartList>(QJsonObject{
        {u"head"_s, QJsonObject{{u"status"_s, 200}}},
        {u"body"_s, QJsonObject{{u"merchantCartList"_s, groups}, {u"timeOutCartList"_s, invalid}}}});
}

QJsonObject group(qint64 merchantId, const QJsonArray& lines) {
    return {{u"merchantId"_s, merchantId}, {u"merchantName"_s, u"绿野鲜果"_s}, {u"cartList"_s, lines}};
}

// Selects the lines named "section.row".
void select(const QpModelCartList& list, const QStringList& lines) {
    // Each entry is split at the dot and both parts go through toInt; paths outside the cart give
    // a null item, as emptyCart checks, and are skipped, so such an entry selects nothing.
    for (const QString& at : lines) {
        const QStringList parts = at.split(u'.');
        if (QpModelCartItem* item = list.getCartItemByIndexPath(parts.at(0).toInt(), parts.at(1).toInt())) item->selected = true;
    }
}
}  // namespace

class TestCartModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void identifierTexts_data();
    void identifierTexts();
    void emptyCart();
    void onlyInvalidLinesAllSelected();
    void selectedInvalidLineCountsNothing();
    void nothingSelected();
    void linePrices_data();
    void linePrices();
    void lastGroupWithASelectionWins();
    void capabilities_data();
    void capabilities();
    void groupSelection();
    void fixtureMapsCompletely();
};

// Ids come out comma-joined with no spaces, in cart order across groups; with nothing selected the
// text is empty.
void TestCartModel::identifierTexts_data() {
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("cartIds");
    QTest::newRow("11, 12, 13") << QStringList{u"0.0"_s, u"0.1"_s, u"1.0"_s} << u"11,12,13"_s;
    QTest::newRow("11") << QStringList{u"0.0"_s} << u"11"_s;
    QTest::newRow("none") << QStringList{} << QString();
}

void TestCartModel::identifierTexts() {
    QFETCH(QStringList, selected);
    QFETCH(QString, cartIds);
    const auto list = cart({group(1, {line(11, 1, 9.9), line(12, 1, 9.9)}), group(2, {line(13, 1, 9.9)})}, {});
    select(*list, selected);
    QCOMPARE(list->getSelectedCartIds(), cartIds);
    // Product ids are cart id plus 100, so only their emptiness is checked against the cart ids.
    QCOMPARE(list->getSelectedProductIds().isEmpty(), cartIds.isEmpty());
}

void TestCartModel::emptyCart() {
    for (const auto& list : {cart({}, {}), QpModelMapper::fromJson<QpModelCartList>(object(R"({"head":{"status":200}})"))}) {
        // Even with no lines at all there is one section: the group for timed-out lines, which
        // exists whether or not any such line came.
        QCOMPARE(list->getCartMerchantCount(), 1);
        QVERIFY(list->getCartMerchantByIndex(0).invalidGroup);
        QVERIFY(!list->isAllSelected());
        QCOMPARE(list->getCartSelectedCounts(), quint64(0));
        QCOMPARE(list->getCartSelectedMonney().cents(), 0);
        QCOMPARE(list->getSelectedCartIds(), QString());
        QCOMPARE(list->getSelectedProductIds(), QString());
        QCOMPARE(list->getInvalidCartIds(), QString());
        QVERIFY(!list->getCartItemByIndexPath(0, 0));
        QVERIFY(!list->getCartItemByIndexPath(5, -1));
    }
}

void TestCartModel::onlyInvalidLinesAllSelected() {
    const auto list = cart({}, {line(21, 1, 5), line(22, 2, 5)});
    // Select-all reaches the timed-out group too, so its selected() turns true, yet isAllSelected
    // stays false when the only lines are timed-out ones.
    list->setIsAllSelected(true);
    QVERIFY(list->getCartMerchantByIndex(0).selected());
    QVERIFY(!list->isAllSelected());
    QCOMPARE(list->getInvalidCartIds(), u"21,22"_s);
}

void TestCartModel::selectedInvalidLineCountsNothing() {
    const auto list = cart({group(1, {line(11, 2, 10)})}, {line(21, 3, 5)});
    QCOMPARE(list->getCartMerchantCount(), 2);
    select(*list, {u"1.0"_s});
    // The invalid group's line is the very object of timeOutCartList.
    QVERIFY(list->timeOutCartList.at(0).selected);
    // A selected timed-out line adds no pieces and no money, yet its cart id is still listed by
    // getSelectedCartIds.
    QCOMPARE(list->getCartSelectedCounts(), quint64(0));
    QCOMPARE(list->getCartSelectedMonney().cents(), 0);
    QCOMPARE(list->getSelectedCartIds(), u"21"_s);
    QVERIFY(!list->isAllSelected());
    select(*list, {u"0.0"_s});
    QVERIFY(list->isAllSelected());
    // Clearing select-all unselects the timed-out line as well, so no id is left.
    list->setIsAllSelected(false);
    QCOMPARE(list->getSelectedCartIds(), QString());
}

void TestCartModel::nothingSelected() {
    const auto list = cart({group(1, {line(11, 1, 10, 0, 0, false, false, false)})}, {});
    // With nothing selected each capability reads true and the merchant id is absent: only
    // selected lines can turn a capability off.
    QVERIFY(list->getSelectedCanPost());
    QVERIFY(list->getSelectedCanPickup());
    QVERIFY(list->getSelectedCanThirdPay());
    QVERIFY(list->getSelectedCanBanlancePay());
    QVERIFY(list->getSelectedCanCashOnDelivery());
    QVERIFY(list->getSelectedMerchantId().isAbsent());
}

// 19.9 as a float widens to 19.899999618530273; two pieces make 39.7999992..., which gives 3980
// cents. A memberPrice of 25.5 replaces the sale price: 3 x 25.5 = 76.50. A discount without
// memberPrice prices the line at 0, not at its sale price.
void TestCartModel::linePrices_data() {
    QTest::addColumn<double>("salePrice");
    QTest::addColumn<double>("memberPrice");   // -2: no discount object, -1: a discount without memberPrice
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<double>("unitPrice");     // widened from single precision
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("shown");
    QTest::newRow("2 x 19.9") << 19.9 << -2.0 << qint64(2) << double(19.9f) << qint64(3980) << u"39.80"_s;
    QTest::newRow("member price") << 30.0 << 25.5 << qint64(3) << 25.5 << qint64(7650) << u"76.50"_s;
    QTest::newRow("discount without memberPrice") << 30.0 << -1.0 << qint64(2) << 0.0 << qint64(0) << u"0.00"_s;
}

void TestCartModel::linePrices() {
    QFETCH(double, salePrice);
    QFETCH(double, memberPrice);
    QFETCH(qint64, amount);
    QFETCH(double, unitPrice);
    QFETCH(qint64, cents);
    QFETCH(QString, shown);
    const auto list = cart({group(1, {line(11, amount, salePrice, 1, 1, true, true, true, memberPrice)})}, {});
    const QpModelCartItem& item = *list->getCartItemByIndexPath(0, 0);
    QCOMPARE(item.getCartItemPrice(), unitPrice);
    // The group's money counts every line whether or not it is selected; the cart's own sums below
    // only count after select-all.
    QCOMPARE(list->getCartMerchantByIndex(0).getCartItemMoney().cents(), cents);
    list->setIsAllSelected(true);
    QCOMPARE(list->getCartSelectedCounts(), quint64(amount));
    QCOMPARE(list->getCartSelectedMonney().toString(), shown);
    if (salePrice == 19.9) QCOMPARE(item.getCartItemPrice(), 19.899999618530273);
}

void TestCartModel::lastGroupWithASelectionWins() {
    const auto list = cart({group(1, {line(11, 1, 1)}), group(2, {line(12, 1, 1), line(13, 1, 1)}), group(3, {line(14, 1, 1)})}, {});
    select(*list, {u"0.0"_s, u"1.1"_s});
    // With lines of two groups selected, the merchant id is the later group's, 2, while the piece
    // count spans both groups.
    QCOMPARE(list->getSelectedMerchantId().toLongLong(), 2);
    QCOMPARE(list->getCartSelectedCounts(), quint64(2));
}

void TestCartModel::capabilities_data() {
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QList<bool>>("expected");   // post, pick-up, third, balance, cash on delivery
    QTest::newRow("express-only line") << QStringList{u"0.0"_s} << QList<bool>{true, false, true, true, true};
    QTest::newRow("pick-up-only line") << QStringList{u"0.1"_s} << QList<bool>{false, true, true, true, true};
    QTest::newRow("both ways, balance only") << QStringList{u"0.2"_s} << QList<bool>{true, true, false, true, false};
    QTest::newRow("express and pick-up only") << QStringList{u"0.0"_s, u"0.1"_s} << QList<bool>{false, false, true, true, true};
    QTest::newRow("an invalid line is not asked") << QStringList{u"1.0"_s} << QList<bool>{true, true, true, true, true};
}

void TestCartModel::capabilities() {
    QFETCH(QStringList, selected);
    QFETCH(QList<bool>, expected);
    const auto list = cart({group(1, {line(11, 1, 1, 1, 0), line(12, 1, 1, 0, 1), line(13, 1, 1, 1, 1, false, true, false)})},
                           {line(21, 1, 1, 0, 0, false, false, false)});
    select(*list, selected);
    const QList<bool> got{list->getSelectedCanPost(), list->getSelectedCanPickup(), list->getSelectedCanThirdPay(),
                          list->getSelectedCanBanlancePay(), list->getSelectedCanCashOnDelivery()};
    QCOMPARE(got, expected);
}

void TestCartModel::groupSelection() {
    const auto list = cart({group(1, {line(11, 2, 10), line(12, 1, 5)}), group(2, {})}, {});
    const QpModelCartMerchant& first = list->getCartMerchantByIndex(0);
    QVERIFY(list->getCartMerchantByIndex(1).selected());   // a group without lines is selected
    QVERIFY(!first.selected());
    // Selection is set through a const reference, so a group's selected state can change on a
    // model held as const.
    first.setSelected(true);
    QVERIFY(first.selected());
    // getCartCounts counts lines, 2, while getCartItemCount counts pieces, 2 + 1 = 3; the money is
    // 2 x 10 + 1 x 5 = 25.00, that is 2500 cents.
    QCOMPARE(first.getCartCounts(), 2);
    QCOMPARE(first.getCartItemCount(), quint64(3));
    QCOMPARE(first.getCartSelectedCounts(), quint64(3));
    QCOMPARE(first.getCartSelectedMoney().cents(), 2500);
    // The empty merchant group already counts as selected and the timed-out group is empty, so
    // selecting merchant 1 selects the whole cart.
    QVERIFY(list->isAllSelected());
}

void TestCartModel::fixtureMapsCompletely() {
    QFile file(QStringLiteral(QP_SOURCE_DIR "/tools/sandbox/fixtures/app/interface/userInfo/getCartList.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject json = object(file.readAll());
    const auto list = QpModelMapper::fromJson<QpModelCartList>(json);
    QVERIFY(list.has());
    const QJsonArray groups = json[u"body"_s][u"merchantCartList"_s].toArray();
    QCOMPARE(list->merchantCartList.size(), groups.size());
    QCOMPARE(list->timeOutCartList.size(), json[u"body"_s][u"timeOutCartList"_s].toArray().size());
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QJsonObject groupJson = groups.at(g).toObject();
        QVERIFY2(mismatches(list->merchantCartList.at(g), groupJson).isEmpty(),
                 qPrintable(mismatches(list->merchantCartList.at(g), groupJson).join(u", "_s)));
        const QJsonArray lines = groupJson[u"cartList"_s].toArray();
        QCOMPARE(list->merchantCartList.at(g).cartList.size(), lines.size());
        for (qsizetype l = 0; l < lines.size(); ++l) {
            const QpModelCartItem& item = list->merchantCartList.at(g).cartList.at(l);
            const QJsonObject lineJson = lines.at(l).toObject();
            QVERIFY2(mismatches(item, lineJson).isEmpty(), qPrintable(mismatches(item, lineJson).join(u", "_s)));
            QVERIFY(mismatches(*item.cart, lineJson[u"cart"_s].toObject()).isEmpty());
            QVERIFY(mismatches(*item.product, lineJson[u"product"_s].toObject()).isEmpty());
            QCOMPARE(item.desc.toString(), lineJson[u"description"_s].toString());
        }
    }
}

QTEST_MAIN(TestCartModel)
#include "tst_cart_model.moc"
