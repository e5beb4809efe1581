/*
 * Qt Test cases check how QpModelMapper turns server JSON answers into product detail, product
 * list, voucher and pick-up models. Each test builds a JSON object, either from a fixture file
 * through fixture() or inline through object(). It maps the object with fromJson and inspects the
 * result through QpModelRef accessors such as has(), isNull(), isAbsent() and the to* converters.
 * Several tests also read a class's keyPathTable() from staticModelClass() to see which JSON path
 * each property is read from. The cases keep three outcomes apart: a whole answer that fails
 * (has() false), a nested object that fails and becomes a null reference, and a key that was never
 * sent and stays absent.
 */
#include "QpModelMapper.h"
#include "QpModelPickUp.h"
#include "QpModelProductDetail.h"
#include "QpModelProductList.h"
#include "QpModelProductVoucherInfo.h"
#include "tst_models_fixture.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using QpModelsTest::fixture;
using QpModelsTest::mismatches;
using QpModelsTest::object;

// Each private slot runs as one test case under QTEST_GUILESS_MAIN; a slot ending in _data
// supplies the rows for the slot of the same name without that suffix.
class TestModelsProduct : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void productDetailFixture();
    void productKeyPathTables();
    void productListEntries();
    void answersWithoutBodyOrWithNullFlags_data();
    void answersWithoutBodyOrWithNullFlags();
    void voucherInfoFixture();
    void voucherErrorAndUsed();
    void voucherLocalFieldsAreReadAtTheTopLevel();
    void pickUpList();
};

// Maps the product detail fixture and checks the envelope head, every product field against the
// JSON that was sent, and the discount, share link, images and pick-up places that the detail
// reads from under body.
void TestModelsProduct::productDetailFixture() {
    const QJsonObject sent = fixture("product_detail.json");
    const QpModelRef<QpModelProductDetail> detail = QpModelMapper::fromJson<QpModelProductDetail>(sent);
    QVERIFY(detail.has());
    QCOMPARE(detail->head->status.toInt(), 200);

    // Every one of the 51 product fields holds what the server sent under its own name.
    const QpModelProduct& product = *detail->product;
    int compared = 0;
    // mismatches returns the names of the properties whose mapped value differs from the JSON key
    // of the same name, and through its last argument it reports how many it compared. The count
    // of 51 matches the size of the product key-path table checked in productKeyPathTables.
    const QStringList differing = mismatches(product, sent.value(u"body").toObject().value(u"product").toObject(), &compared);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", ")));
    QCOMPARE(compared, 51);
    // Two values are changed in a copy of the sent product, and exactly those two keys must then
    // differ, as listed. This proves that mismatches really compares values and that the empty
    // result above is not an empty check.
    QJsonObject altered = sent.value(u"body").toObject().value(u"product").toObject();
    altered.insert(u"salePrice"_s, 99.8);
    altered.insert(u"cashOnDelivery"_s, 0);
    QCOMPARE(mismatches(product, altered), (QStringList{u"salePrice"_s, u"cashOnDelivery"_s}));
    QCOMPARE(product.productName.toString(), u"五常稻花香大米 5kg");
    QCOMPARE(product.productId.toLongLong(), 60231);
    QCOMPARE(product.salePrice.toDouble(), 99.9);
    QCOMPARE(product.hardMoney.toDouble(), 20.0);
    QCOMPARE(product.givingRuleDetail.toString(), u"每满100送10积分");
    QVERIFY(product.cashOnDelivery);
    QVERIFY(product.isBalancePayment);  // sent as 1
    QVERIFY(!product.isThirdPayment);
    QVERIFY(!product.disabled);
    // The product has a head property of its own, but the nested product JSON carries no head, so
    // the reference stays null.
    QVERIFY(product.head.isNull());

    QCOMPARE(detail->discount->memberPrice.toDouble(), 89.9);
    QCOMPARE(detail->discount->name.toString(), u"金卡会员");
    QCOMPARE(detail->shareLink.toString(), u"http://m.example.cn/share/p/60231");
    QVERIFY(detail->display);
    QCOMPARE(detail->images.size(), 2);
    QCOMPARE(detail->images.at(1).url.toString(), u"https://img.example.cn/product/60231_2.jpg");
    QCOMPARE(detail->pickup.size(), 1);
    const QpModelPickUpItem& place = detail->pickup.first();
    QCOMPARE(place.ID.toLongLong(), 501);
    QCOMPARE(place.name.toString(), u"徐汇自提点");
    QCOMPARE(place.startDate.toString(), u"2016-12-05");
    QCOMPARE(place.endDate.toString(), u"2016-12-20");
    QCOMPARE(place.regionId.toLongLong(), 310104);
    QCOMPARE(place.lon.toString(), u"121.4372");
    // pickUpTime has no key-path entry (see productKeyPathTables), so the mapper never fills it
    // from JSON and it stays absent.
    QVERIFY(place.pickUpTime.isAbsent());
}

// Checks the JSON path of each property: plain product fields keep their own name, the detail
// nests its parts under body, and the pick-up item renames one field.
void TestModelsProduct::productKeyPathTables() {
    const QpModelClass& product = QpModelProduct::staticModelClass();
    const QHash<QString, QString> table = product.keyPathTable();
    QCOMPARE(table.size(), 51);
    // Each of the 51 product entries maps a property to the JSON key of the same name; none is
    // renamed.
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        QCOMPARE(it.value(), it.key());
    // cashOnDelivery and disabled are plain booleans, not boxed values like salePrice. A null sent
    // for such a boolean is what fails the product in productListEntries.
    QCOMPARE(product.property(u"cashOnDelivery")->kind(), QpModelKind::Boolean);
    QCOMPARE(product.property(u"disabled")->kind(), QpModelKind::Boolean);
    QCOMPARE(product.property(u"amount")->kind(), QpModelKind::Number);
    // head counts among the 51 table entries even though no product field is read from an
    // envelope.
    QVERIFY(product.property(u"head"));

    // Only head sits at the top level of the detail answer; every other part is read from under
    // body.
    QCOMPARE(QpModelProductDetail::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"head"_s, u"head"_s},
                                      {u"product"_s, u"body.product"_s},
                                      {u"discount"_s, u"body.discount"_s},
                                      {u"shareLink"_s, u"body.shareLink"_s},
                                      {u"display"_s, u"body.display"_s},
                                      {u"images"_s, u"body.images"_s},
                                      {u"pickup"_s, u"body.pickup"_s}}));
    // The pick-up item has 13 entries, which matches the 13 fields compared in voucherInfoFixture.
    // pickUpTime is kept out of the table, so it is a local field that only code can set.
    const QHash<QString, QString> place = QpModelPickUpItem::staticModelClass().keyPathTable();
    QCOMPARE(place.size(), 13);
    QCOMPARE(place.value(u"ID"_s), u"id");
    QVERIFY(!place.contains(u"pickUpTime"_s));
    // The pick-up list reads body.pickup with a lower-case u; pickUpList relies on this to ignore
    // body.pickUp.
    QCOMPARE(QpModelPickUp::staticModelClass().keyPathTable().value(u"list"_s), u"body.pickup");
}

// The list holds a full item, a null, an item whose product has a text price and a null boolean, a
// plain string, and an item with no discount. The test shows what each kind of element becomes.
void TestModelsProduct::productListEntries() {
    const QpModelRef<QpModelProductList> list = QpModelMapper::fromJson<QpModelProductList>(object(R"({
        "head": {"status": 200},
        "body": {"hasMore": true, "list": [
            {"product": {"productId": 1, "productName": "苹果", "salePrice": 5.5, "listStyle": 1, "saleCount": 12},
             "discount": {"memberPrice": 4.8, "discountType": 1}},
            null,
            {"product": {"productId": 2, "salePrice": "6.5", "cashOnDelivery": null}, "discount": null},
            "not an item",
            {"product": {"productId": 3, "isFav": 1}}
        ]}})"));
    QVERIFY(list.has());
    QVERIFY(list->hasMore);
    // The null element stays as a null entry, the text is dropped.
    QCOMPARE(list->list.size(), 4);
    QCOMPARE(list->list.at(0).product->productName.toString(), u"苹果");
    QCOMPARE(list->list.at(0).discount->memberPrice.toDouble(), 4.8);
    // isNull(1) tests the entry itself, not a field inside it.
    QVERIFY(list->list.isNull(1));
    // A null boolean loses only that product; its item is kept without it.
    QVERIFY(list->list.at(2).product.isNull());
    // A discount sent as JSON null gives a null reference, the same as the missing discount at
    // index 3.
    QVERIFY(list->list.at(2).discount.isNull());
    // Index 3 is the fifth JSON element: the string in fourth position was dropped, so the last
    // item moved up by one.
    QCOMPARE(list->list.at(3).product->productId.toLongLong(), 3);
    QVERIFY(list->list.at(3).discount.isNull());
    // salePrice was not sent, so it is absent rather than zero. isFav sent as 1 does not fail the
    // product.
    QVERIFY(list->list.at(3).product->salePrice.isAbsent());

    // A number sent as text stays text in a boxed-number property.
    const QpModelRef<QpModelProductList> texts = QpModelMapper::fromJson<QpModelProductList>(
        object(R"({"body": {"hasMore": false, "list": [{"product": {"productId": 2, "salePrice": "6.5"}}]}})"));
    QVERIFY(texts->list.at(0).product->salePrice.isText());
    QCOMPARE(texts->list.at(0).product->salePrice.toDouble(), 6.5);
}

// Each row gives the answer class by name, the JSON, whether it maps, and the hasMore expected
// when the answer is a product list.
void TestModelsProduct::answersWithoutBodyOrWithNullFlags_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("maps");
    QTest::addColumn<bool>("hasMore");
    // Without a body the list still maps, with hasMore false and list absent.
    QTest::newRow("list without body") << u"QpModelProductList"_s << QByteArray(R"({"head":{"status":200}})") << true
                                       << false;
    // A null list does not fail the answer; the list is left absent.
    QTest::newRow("list with null list") << u"QpModelProductList"_s
                                         << QByteArray(R"({"body":{"hasMore":true,"list":null}})") << true << true;
    // A null hasMore fails the whole list answer, unlike a null list.
    QTest::newRow("list with null hasMore") << u"QpModelProductList"_s
                                            << QByteArray(R"({"body":{"hasMore":null,"list":[]}})") << false << false;
    // A null display fails the detail answer in the same way as a null hasMore fails the list.
    QTest::newRow("detail with null display") << u"QpModelProductDetail"_s
                                              << QByteArray(R"({"body":{"display":null,"product":{}}})") << false
                                              << false;
    // A body that is text instead of an object fails the detail answer.
    QTest::newRow("detail with body as text") << u"QpModelProductDetail"_s << QByteArray(R"({"body":"none"})") << false
                                              << false;
}

void TestModelsProduct::answersWithoutBodyOrWithNullFlags() {
    QFETCH(QString, className);
    QFETCH(QByteArray, json);
    QFETCH(bool, maps);
    QFETCH(bool, hasMore);
    // fromJson by class name returns a base QpModelObject reference. as<> gives a non-null
    // reference only for a product list, so the detail rows and the failed rows skip the field
    // checks.
    const QpModelRef<QpModelObject> answer = QpModelMapper::fromJson(className, object(json));
    QCOMPARE(answer.has(), maps);
    if (const QpModelRef<QpModelProductList> list = answer.as<QpModelProductList>()) {
        QVERIFY(list->list.isAbsent());
        QCOMPARE(list->hasMore, hasMore);
    }
}

// Maps the voucher fixture and compares its product, amount, address, selected pick-up place and
// images.
void TestModelsProduct::voucherInfoFixture() {
    const QJsonObject sent = fixture("product_voucher_info.json");
    const QpModelRef<QpModelProductVoucherInfo> info = QpModelMapper::fromJson<QpModelProductVoucherInfo>(sent);
    QVERIFY(info.has());
    // No error or used object was mapped, so both references are null.
    QVERIFY(info->error.isNull());
    QVERIFY(info->used.isNull());
    QCOMPARE(info->product->productName.toString(), u"阳澄湖大闸蟹礼券（4对装）");
    QCOMPARE(info->product->salePrice.toDouble(), 588.0);
    QVERIFY(info->product->isBalancePayment);
    QCOMPARE(info->amount.toInt(), 2);
    QCOMPARE(info->address->regionId.toLongLong(), 310115);
    QCOMPARE(info->address->fullName.toString(), u"王小明");
    QVERIFY(info->address->isDefault);

    // The selected place is compared field by field with the JSON under body.pickUpSel; the 13
    // compared fields are the whole pick-up item table.
    const QJsonObject offer = sent.value(u"body").toObject().value(u"pickUpSel").toObject();
    int compared = 0;
    const QStringList differing = mismatches(*info->pickUpSel, offer, &compared);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", ")));
    QCOMPARE(compared, 13);
    // Longitude and latitude are texts: a number sent there keeps its JSON type.
    QVERIFY(info->pickUpSel->lon.isNumber());
    QVERIFY(info->pickUpSel->lat.isText());
    QCOMPARE(info->pickUpSel->phoneNums.toString(), u"0512-62880000 / 0512-62880001");

    // An object, a null and a text: the mapped image and a null entry.
    QCOMPARE(info->images.size(), 2);
    QCOMPARE(info->images.at(0).url.toString(), u"https://img.example.cn/product/70412_1.jpg");
    QVERIFY(info->images.isNull(1));
    QCOMPARE(info->productImageUrl.toString(), u"https://img.example.cn/product/70412.jpg");
    QCOMPARE(info->message.toString(), u"请在有效期内兑换");
    // pickUp and deliverType are read from the top level of the answer, not from body (see
    // voucherLocalFieldsAreReadAtTheTopLevel). Here pickUp stays null and deliverType stays 0.
    QVERIFY(info->pickUp.isNull());
    QCOMPARE(info->deliverType, 0);
}

// error and used can both be present in one answer, and each one maps on its own.
void TestModelsProduct::voucherErrorAndUsed() {
    const QpModelRef<QpModelProductVoucherInfo> both = QpModelMapper::fromJson<QpModelProductVoucherInfo>(object(R"({
        "head": {"status": 200},
        "body": {"error": {"type": 2, "msg": "券码无效", "email": "help@example.cn", "name": "券"},
                 "used": {"orderId": "201612010007", "productImageUrl": "https://img.example.cn/p.jpg",
                          "appDownloadUrl": "https://d.example.cn", "message": "已兑换", "displayAmount": "1",
                          "displayUnit": "份"}}})"));
    QVERIFY(both.has());
    QCOMPARE(both->error->type.toInt(), 2);
    QCOMPARE(both->error->msg.toString(), u"券码无效");
    QCOMPARE(both->error->email.toString(), u"help@example.cn");
    QCOMPARE(both->used->orderId.toString(), u"201612010007");
    // orderId stays text; a string made only of digits is not turned into a number.
    QVERIFY(both->used->orderId.isText());
    QCOMPARE(both->used->message.toString(), u"已兑换");
    QCOMPARE(both->used->displayUnit.toString(), u"份");
    // appDownloadUrl is not in the table: read under its own name, which it has here.
    QVERIFY(!QpModelProductVoucherUsed::staticModelClass().property(u"appDownloadUrl")->inTable);
    QCOMPARE(both->used->appDownloadUrl.toString(), u"https://d.example.cn");

    // An error with only msg still maps, and its missing type is absent rather than zero.
    const QpModelRef<QpModelProductVoucherInfo> untyped = QpModelMapper::fromJson<QpModelProductVoucherInfo>(
        object(R"({"body": {"error": {"msg": "查询失败"}}})"));
    QVERIFY(untyped->error.has());
    QVERIFY(untyped->error->type.isAbsent());
}

// The answer sends deliverType and pickUp both at the top level and inside body. Only the
// top-level values count: 2 and id 7 win over the body's 1 and id 9.
void TestModelsProduct::voucherLocalFieldsAreReadAtTheTopLevel() {
    const QpModelRef<QpModelProductVoucherInfo> info = QpModelMapper::fromJson<QpModelProductVoucherInfo>(object(R"({
        "head": {"status": 200}, "deliverType": 2, "pickUp": {"id": 7, "name": "门店"},
        "body": {"deliverType": 1, "pickUp": {"id": 9}, "amount": 1}})"));
    QVERIFY(info.has());
    QCOMPARE(info->deliverType, 2);
    QCOMPARE(info->pickUp->ID.toInt(), 7);

    // The redeem screen keeps the chosen place and time in an empty item it creates.
    QpModelRef<QpModelProductVoucherInfo> edited = QpModelMapper::fromJson<QpModelProductVoucherInfo>(
        object(R"({"head": {"status": 200}, "body": {"amount": 1}})"));
    QVERIFY(edited->pickUp.isNull());
    // edit() on the answer and then on its null pickUp gives a writable item that the screen fills
    // in place. pickUpTime can only be set this way, because it has no JSON path.
    QpModelPickUpItem& chosen = edited.edit().pickUp.edit();
    chosen.ID = 612;
    chosen.pickUpTime = u"2016-12-12"_s;
    edited.edit().deliverType = 2;
    QCOMPARE(edited->pickUp->pickUpTime.toString(), u"2016-12-12");
    QCOMPARE(edited->deliverType, 2);
}

// The body carries both pickUp and pickup. Only the lower-case key is read, so the single id 1
// entry is ignored and the list holds the two places.
void TestModelsProduct::pickUpList() {
    const QpModelRef<QpModelPickUp> answer = QpModelMapper::fromJson<QpModelPickUp>(object(R"({
        "head": {"status": 200},
        "body": {"pickUp": [{"id": 1}],
                 "pickup": [{"name": "徐汇自提点", "id": 501, "openTime": "09:00-18:00"},
                            {"name": "浦东自提点", "id": 502, "startDate": "2016/12/05"}]}})"));
    QVERIFY(answer.has());
    QCOMPARE(answer->list.size(), 2);
    QCOMPARE(answer->list.at(0).ID.toInt(), 501);
    QCOMPARE(answer->list.at(0).openTime.toString(), u"09:00-18:00");
    QCOMPARE(answer->list.at(1).name.toString(), u"浦东自提点");
    // startDate is kept exactly as sent, with slashes, because it is a text.
    QCOMPARE(answer->list.at(1).startDate.toString(), u"2016/12/05");
}

// QTEST_GUILESS_MAIN supplies main() without a GUI application; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestModelsProduct)
#include "tst_models_product.moc"
