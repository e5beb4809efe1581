/*
 * Checks the order models mapped from JSON envelopes: the order list page, the order detail group
 * under its two envelope layouts, the static lookup tables on QpOrderModle for status, type and
 * list tip, and the key-path tables and registry catalog. Each test sends fixture or inline JSON
 * through QpModelMapper::fromJson and inspects the returned reference. The mismatches helper
 * compares a mapped model with the JSON object it came from and can count the properties it
 * compared. Data-driven slots pair a _data table with the test of the same name, and
 * sameGroupValue together with kGroupParts lets one loop compare every part of two groups.
 */
#include "QpModelCatalogs.h"
#include "QpModelMapper.h"
#include "QpModelOrderCalculatePostMoney.h"
#include "QpModelOrderGroup.h"
#include "QpModelOrderGroupCreate.h"
#include "QpModelOrderList.h"
#include "QpModelRegistry.h"
#include "tst_models_fixture.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using QpModelsTest::fixture;
using QpModelsTest::mismatches;
using QpModelsTest::object;

// Lets QTest::addColumn and QFETCH carry the DetailScreen enum in the typeTable rows.
Q_DECLARE_METATYPE(QpOrderModle::DetailScreen)

namespace {

// The same group property of two groups holds equal values (both absent, or equal models and lists).
bool sameGroupValue(const QpModelOrderGroupBase& a, const QpModelOrderGroupBase& b, QStringView property) {
    // Both values are read by property name through the mapper, whatever their key path.
    const QVariant x = QpModelMapper::value(a, property);
    const QVariant y = QpModelMapper::value(b, property);
    // A present value never equals an absent one; two absent values count as equal.
    if (x.isValid() != y.isValid())
        return false;
    if (!x.isValid())
        return true;
    // Nested models are compared through their references' ==, not as raw QVariants.
    if (x.metaType() == QMetaType::fromType<QpModelRef<QpModelObject>>())
        return x.value<QpModelRef<QpModelObject>>() == y.value<QpModelRef<QpModelObject>>();
    if (x.metaType() == QMetaType::fromType<QList<QpModelRef<QpModelObject>>>()) {
        const auto p = x.value<QList<QpModelRef<QpModelObject>>>();
        const auto q = y.value<QList<QpModelRef<QpModelObject>>>();
        // The four-iterator std::equal also fails when the lengths differ, so a shorter list never
        // matches a prefix.
        return std::equal(p.begin(), p.end(), q.begin(), q.end());
    }
    // Plain values such as numbers and booleans fall back to QVariant equality.
    return x == y;
}

// The seventeen parts an order group reads from its body. Both sameJsonThroughBothGroupClasses and
// groupKeyPathTables build their expectations from this list, so a change here changes both.
const char* const kGroupParts[] = {"order",        "merchant",      "orderStore", "agreement",   "orderDiscount",
                                   "discountBean", "orderPost",     "pickUp",     "pickUpSel",   "orderIntegral",
                                   "receipt",      "address",       "payInfo",    "rechargeInfo", "orderProducts",
                                   "orderOperatesArray", "paymentArray"};

}  // namespace

// Has no fields; each slot builds its own models from fixtures or inline JSON.
class TestModelsOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void orderListFixture();
    void orderListEdges_data();
    void orderListEdges();
    void statusTable_data();
    void statusTable();
    void typeTable_data();
    void typeTable();
    void listTip_data();
    void listTip();
    void orderDetailFixture();
    void sameJsonThroughBothGroupClasses();
    void groupLocalFieldsAreReadAtTheTopLevel();
    void groupKeyPathTables();
    void orderRecordWithNullFlagIsLostAlone();
    void rechargeOrderAndPostage();
    void everyClassIsRegistered();
};

void TestModelsOrder::orderListFixture() {
    const QJsonObject sent = fixture("order_list.json");
    const QpModelRef<QpModelOrderList> answer = QpModelMapper::fromJson<QpModelOrderList>(sent);
    QVERIFY(answer.has());
    QVERIFY(answer->hasMore);
    // The row with a null isCashOnDelivery is left out; the null element stays a null entry.
    QCOMPARE(answer->list.size(), 4);
    // The entry at index 3 is null but still counts toward the size of 4.
    QVERIFY(answer->list.isNull(3));

    // The sent rows live under body.storeOrders.list, matching the list's key path.
    const QJsonArray rows = sent.value(u"body").toObject().value(u"storeOrders").toObject().value(u"list").toArray();
    const QpOrderModle& first = answer->list.at(0);
    int compared = 0;
    // Returns the properties whose mapped value differs from the sent object and counts the ones
    // compared, so an empty list together with the count shows every flat property was checked.
    QStringList differing = mismatches(first, rows.at(0).toObject(), &compared);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", ")));
    QCOMPARE(compared, 38);  // the 42 properties less the four nested ones
    QCOMPARE(first.orderId.toLongLong(), 201612050001);
    QCOMPARE(first.orderStatus.toInt(), 6);
    QCOMPARE(first.intergralStatus.toInt(), 0);
    QCOMPARE(first.receivStatus.toInt(), 1);
    QCOMPARE(first.cardNO.toString(), u"JK0001");
    QCOMPARE(first.payments.size(), 1);
    QCOMPARE(first.payments.at(0).total.toDouble(), 211.8);
    QCOMPARE(first.orderOperate.at(0).operatorName.toString(), u"王小明");
    QCOMPARE(first.agreement->name.toString(), u"企业员工协议");
    QCOMPARE(first.memberCard->memberNo.toString(), u"JK0001");
    QVERIFY(first.isPayOnline);
    QVERIFY(!first.isCashOnDelivery);

    const QpOrderModle& offline = answer->list.at(1);
    // The second row is only checked for mismatches, with no count.
    differing = mismatches(offline, rows.at(1).toObject());
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", ")));
    QVERIFY(offline.isPayOnline);  // sent as 1
    // The second row sent no payments, so the list is absent; its agreement was null and maps to a
    // null reference, a different state.
    QVERIFY(offline.payments.isAbsent());
    QVERIFY(offline.agreement.isNull());
    QCOMPARE(answer->list.at(2).bargainStatus.toInt(), 3);
    QCOMPARE(answer->list.at(2).bargain.toDouble(), 200.0);
}

// Each row gives an envelope and whether it should map at all. A missing storeOrders or body still
// maps, while a null hasMore or a storeOrders that is not an object fails the whole page.
void TestModelsOrder::orderListEdges_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("maps");
    QTest::newRow("no storeOrders") << QByteArray(R"({"head":{"status":200},"body":{}})") << true;
    QTest::newRow("no body") << QByteArray(R"({"head":{"status":200}})") << true;
    QTest::newRow("null hasMore") << QByteArray(R"({"body":{"storeOrders":{"hasMore":null,"list":[]}}})") << false;
    QTest::newRow("storeOrders as text") << QByteArray(R"({"body":{"storeOrders":"none"}})") << false;
}

void TestModelsOrder::orderListEdges() {
    QFETCH(QByteArray, json);
    QFETCH(bool, maps);
    const QpModelRef<QpModelOrderList> answer = QpModelMapper::fromJson<QpModelOrderList>(object(json));
    QCOMPARE(answer.has(), maps);
    if (maps) {
        // When the page maps without storeOrders, the list stays absent and hasMore defaults to
        // false.
        QVERIFY(answer->list.isAbsent());
        QVERIFY(!answer->hasMore);
    }
}

// Each known status gets a text and a badge; 3, 0, 9 and 103 give empty strings for both.
void TestModelsOrder::statusTable_data() {
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("badge");
    QTest::newRow("1") << qint64(1) << u"待确认"_s << u"ic_orderzt_blue"_s;
    QTest::newRow("2") << qint64(2) << u"待付款"_s << u"ic_orderzt_yellow"_s;
    QTest::newRow("4") << qint64(4) << u"已付款"_s << u"ic_orderzt_blue"_s;
    QTest::newRow("5") << qint64(5) << u"待发货"_s << u"ic_orderzt_blue"_s;
    QTest::newRow("6") << qint64(6) << u"待收货"_s << u"ic_orderzt_blue"_s;
    QTest::newRow("7") << qint64(7) << u"充值中"_s << u"ic_orderzt_blue"_s;
    QTest::newRow("8") << qint64(8) << u"已完成"_s << u"ic_orderzt_green"_s;
    QTest::newRow("100") << qint64(100) << u"已取消"_s << u"ic_orderzt_gray"_s;
    QTest::newRow("101") << qint64(101) << u"已退款"_s << u"ic_orderzt_gray"_s;
    QTest::newRow("102") << qint64(102) << u"待退款"_s << u"ic_orderzt_gray"_s;
    QTest::newRow("3 is not a status") << qint64(3) << QString() << QString();
    QTest::newRow("0, as for a missing status") << qint64(0) << QString() << QString();
    QTest::newRow("9") << qint64(9) << QString() << QString();
    QTest::newRow("103") << qint64(103) << QString() << QString();
}

// Both lookups are static and take the status as qint64, so they need no order record.
void TestModelsOrder::statusTable() {
    QFETCH(qint64, status);
    QFETCH(QString, text);
    QFETCH(QString, badge);
    QCOMPARE(QpOrderModle::statusText(status), text);
    QCOMPARE(QpOrderModle::statusBadge(status), badge);
}

// Types 5 and 6 share the Recharge screen. Type 3 has an icon but no detail screen, and 0 and 8
// have neither.
void TestModelsOrder::typeTable_data() {
    using Screen = QpOrderModle::DetailScreen;
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<Screen>("screen");
    QTest::newRow("1 standard") << qint64(1) << u"ic_orderzt_zxsp"_s << Screen::Standard;
    QTest::newRow("2 offline") << qint64(2) << u"ic_orderzt_sf"_s << Screen::Offline;
    QTest::newRow("3 no detail") << qint64(3) << u"ic_orderzt_zxsp"_s << Screen::None;
    QTest::newRow("4 applied for") << qint64(4) << u"ic_orderzt_zxsp"_s << Screen::NonStandard;
    QTest::newRow("5 member card") << qint64(5) << u"ic_orderzt_zcvip"_s << Screen::Recharge;
    QTest::newRow("6 telephone") << qint64(6) << u"ic_orderzt_zchf"_s << Screen::Recharge;
    QTest::newRow("7 merchant voucher") << qint64(7) << u"ic_order_shq"_s << Screen::MerchantVoucher;
    QTest::newRow("0") << qint64(0) << QString() << Screen::None;
    QTest::newRow("8") << qint64(8) << QString() << Screen::None;
}

void TestModelsOrder::typeTable() {
    QFETCH(qint64, type);
    QFETCH(QString, icon);
    QFETCH(QpOrderModle::DetailScreen, screen);
    QCOMPARE(QpOrderModle::typeIcon(type), icon);
    QCOMPARE(QpOrderModle::detailScreen(type), screen);
}

// integralGivingStatus 3 gives its tip whatever the bargain status is. Otherwise bargainStatus 2
// to 5 each give a deposit tip, and the remaining pairs give an empty string.
void TestModelsOrder::listTip_data() {
    QTest::addColumn<qint64>("integralGivingStatus");
    QTest::addColumn<qint64>("bargainStatus");
    QTest::addColumn<QString>("tip");
    QTest::newRow("points given") << qint64(3) << qint64(0) << u"积分已送"_s;
    QTest::newRow("points given wins over the deposit") << qint64(3) << qint64(3) << u"积分已送"_s;
    QTest::newRow("deposit unpaid") << qint64(0) << qint64(2) << u"未付定金"_s;
    QTest::newRow("deposit paid") << qint64(1) << qint64(3) << u"已付定金"_s;
    QTest::newRow("deposit returned") << qint64(0) << qint64(4) << u"退还定金"_s;
    QTest::newRow("deposit recovered") << qint64(0) << qint64(5) << u"回收定金"_s;
    QTest::newRow("nothing") << qint64(0) << qint64(1) << QString();
    QTest::newRow("other points status") << qint64(2) << qint64(6) << QString();
}

void TestModelsOrder::listTip() {
    QFETCH(qint64, integralGivingStatus);
    QFETCH(qint64, bargainStatus);
    QFETCH(QString, tip);
    QCOMPARE(QpOrderModle::listTip(integralGivingStatus, bargainStatus), tip);
}

void TestModelsOrder::orderDetailFixture() {
    const QJsonObject sent = fixture("order_detail.json");
    const QJsonObject body = sent.value(u"body").toObject();
    const QpModelRef<QpModelOrderGroup> group = QpModelMapper::fromJson<QpModelOrderGroup>(sent);
    QVERIFY(group.has());
    QCOMPARE(group->order->orderStatus.toInt(), 2);
    QCOMPARE(group->order->payRemainingTime.toInt(), 1795);
    QCOMPARE(group->merchant->name.toString(), u"北大荒粮油旗舰店");
    QCOMPARE(group->orderStore->storeId.toInt(), 3021);
    QCOMPARE(group->agreement->discount.toDouble(), 0.95);

    // Each part holds every value sent for it.
    struct Part {
        const char* key;
        const QpModelObject* model;
        int fields;
    };
    const Part parts[] = {
        {"orderPost", group->orderPost.object(), 15}, {"orderIntegral", group->orderIntegral.object(), 5},
        {"orderDiscount", group->orderDiscount.object(), 7}, {"discountBean", group->discountBean.object(), 3},
        {"payInfo", group->payInfo.object(), 13},     {"order", group->order.object(), 16},
        {"address", group->address.object(), 10},
    };
    for (const Part& part : parts) {
        // object() is null for a part that failed or was not sent; the key names the failing part.
        QVERIFY2(part.model, part.key);
        int compared = 0;
        const QStringList differing = mismatches(*part.model, body.value(QLatin1StringView(part.key)).toObject(), &compared);
        QVERIFY2(differing.isEmpty(), qPrintable(QLatin1StringView(part.key) + u": "_s + differing.join(u", ")));
        // Adding a field to the fixture or a property to the part shifts this count, so both must
        // change together.
        QCOMPARE(compared, part.fields);
    }
    QCOMPARE(group->orderPost->expressName.toString(), u"顺丰速运");
    QCOMPARE(group->orderPost->receiptTitle.toString(), u"上海某某科技有限公司");
    // "description" is read into mdescription and descr.
    QCOMPARE(group->orderIntegral->mdescription.toString(), u"  \n "_s);
    QCOMPARE(group->orderDiscount->descr.toString(), u"金卡会员9折");
    QCOMPARE(group->discountBean->descr.toString(), u"企业协议95折");
    QCOMPARE(group->payInfo->nopay.toDouble(), 211.8);
    QCOMPARE(group->payInfo->maxPayIntegral.toDouble(), 180.5);

    // Invoice options; the user's choice is not mapped.
    QCOMPARE(group->receipt->receiptContentList.size(), 2);
    QCOMPARE(group->receipt->receiptContentList.at(1).name.toString(), u"办公用品");
    QCOMPARE(group->receipt->receiptTypeList.at(0).receiptType.toString(), u"个人");
    // These two were not sent, so they stay absent.
    QVERIFY(group->receipt->receiptType.isAbsent());
    QVERIFY(group->receipt->receiptTitle.isAbsent());

    // The line with a null boolean is left out of the order lines.
    QCOMPARE(group->orderProducts.size(), 1);
    QCOMPARE(group->orderProducts.at(0).discountPrice.toDouble(), 89.9);
    QCOMPARE(group->orderProducts.at(0).cartId.toInt(), 9001);
    QCOMPARE(group->orderOperatesArray.at(0).operateTime.toString(), u"2016-12-05 10:21:33");
    // An empty array maps to a present, empty list, unlike a missing array, which is absent.
    QVERIFY(group->paymentArray.has());
    QVERIFY(group->paymentArray.isEmpty());
    QVERIFY(group->pickUp.isNull());
    QVERIFY(group->pickUpSel.isNull());
    QVERIFY(group->rechargeInfo.isNull());
    // deliverType and isCashOnDelivery are not read from the body, so the detail keeps their
    // defaults.
    QCOMPARE(group->deliverType, 0);
    QVERIFY(!group->isCashOnDelivery);
}

void TestModelsOrder::sameJsonThroughBothGroupClasses() {
    const QJsonObject detail = fixture("order_detail.json");
    // The copy moves the whole body under body.orderInfo, the layout QpModelOrderGroupCreate
    // reads.
    QJsonObject created = detail;
    created.insert(u"body"_s, QJsonObject{{u"orderInfo"_s, detail.value(u"body")}});

    const QpModelRef<QpModelOrderGroup> group = QpModelMapper::fromJson<QpModelOrderGroup>(detail);
    const QpModelRef<QpModelOrderGroupCreate> create = QpModelMapper::fromJson<QpModelOrderGroupCreate>(created);
    // Each class is also run on the other's layout to show that it then finds none of the parts.
    const QpModelRef<QpModelOrderGroupCreate> createOfDetail = QpModelMapper::fromJson<QpModelOrderGroupCreate>(detail);
    const QpModelRef<QpModelOrderGroup> groupOfCreated = QpModelMapper::fromJson<QpModelOrderGroup>(created);
    QVERIFY(group.has() && create.has() && createOfDetail.has() && groupOfCreated.has());

    // Each class finds the order only where it reads it; the other gets an empty group with its head.
    const QpModelOrderGroupBase empty;
    for (const char* part : kGroupParts) {
        const QString name = QString::fromLatin1(part);
        // Every part must be present in the detail group, except the three that the fixture sends
        // as null.
        QVERIFY2(QpModelMapper::value(*group, name).isValid() || name == u"pickUp" || name == u"pickUpSel" ||
                     name == u"rechargeInfo",
                 part);
        // Both classes on their own layout must hold the same values for every part.
        QVERIFY2(sameGroupValue(*group, *create, name), part);
        QVERIFY2(sameGroupValue(*createOfDetail, empty, name), part);
        QVERIFY2(sameGroupValue(*groupOfCreated, empty, name), part);
    }
    // The head is still read at the top level when the parts are not found.
    QCOMPARE(createOfDetail->head->status.toInt(), 200);
    QCOMPARE(create->order->orderId.toLongLong(), 201612050001);
    QCOMPARE(create->orderProducts.size(), 1);
    QVERIFY(createOfDetail->order.isNull());
    QVERIFY(createOfDetail->orderProducts.isAbsent());
    QVERIFY(groupOfCreated->orderPost.isNull());
}

void TestModelsOrder::groupLocalFieldsAreReadAtTheTopLevel() {
    // The same flags are sent both in body and in body.orderInfo, yet neither class is expected to
    // read them from there.
    const QByteArray inBody = R"({"head":{"status":200},"body":{"isCashOnDelivery":true,"deliverType":2,)"
                              R"("orderInfo":{"isCashOnDelivery":true,"deliverType":2}}})";
    for (const QpModelRef<QpModelOrderGroupBase>& group :
         {QpModelRef<QpModelOrderGroupBase>(QpModelMapper::fromJson<QpModelOrderGroup>(object(inBody))),
          QpModelRef<QpModelOrderGroupBase>(QpModelMapper::fromJson<QpModelOrderGroupCreate>(object(inBody)))}) {
        QVERIFY(group.has());
        QVERIFY(!group->isCashOnDelivery);
        // deliverType is a plain integer member, compared directly without a conversion.
        QCOMPARE(group->deliverType, 0);
    }
    const QByteArray atTop = R"({"head":{"status":200},"isCashOnDelivery":true,"deliverType":1,"body":{}})";
    const QpModelRef<QpModelOrderGroup> group = QpModelMapper::fromJson<QpModelOrderGroup>(object(atTop));
    const QpModelRef<QpModelOrderGroupCreate> create = QpModelMapper::fromJson<QpModelOrderGroupCreate>(object(atTop));
    QVERIFY(group->isCashOnDelivery && create->isCashOnDelivery);
    QCOMPARE(group->deliverType, 1);
    QCOMPARE(create->deliverType, 1);
    // A null isCashOnDelivery at the top level fails the whole group, even with no head or body.
    QVERIFY(QpModelMapper::fromJson<QpModelOrderGroup>(object(R"({"isCashOnDelivery":null})")).isNull());
}

void TestModelsOrder::groupKeyPathTables() {
    // Only QpModelOrderGroup has a table entry for isCashOnDelivery. QpModelOrderGroupCreate has
    // none, yet groupLocalFieldsAreReadAtTheTopLevel expects it to read the top-level value as
    // well.
    QHash<QString, QString> group{{u"head"_s, u"head"_s}, {u"isCashOnDelivery"_s, u"isCashOnDelivery"_s}};
    QHash<QString, QString> create{{u"head"_s, u"head"_s}};
    for (const char* part : kGroupParts) {
        group.insert(QString::fromLatin1(part), u"body."_s + QLatin1StringView(part));
        create.insert(QString::fromLatin1(part), u"body.orderInfo."_s + QLatin1StringView(part));
    }
    QCOMPARE(group.size(), 19);  // the envelope's head and the eighteen entries of the group
    QCOMPARE(QpModelOrderGroup::staticModelClass().keyPathTable(), group);
    QCOMPARE(QpModelOrderGroupCreate::staticModelClass().keyPathTable(), create);
    // The base class has no table, so it relies on its subclasses for key paths.
    QCOMPARE(QpModelOrderGroupBase::staticModelClass().keyPathTable(), (QHash<QString, QString>{}));
    // Both subclasses add no property to the base.
    QCOMPARE(QpModelOrderGroup::staticModelClass().properties().size(),
             QpModelOrderGroupBase::staticModelClass().properties().size());
    // The create group has twenty properties, which is also the count for the base, since the
    // group equals it.
    QCOMPARE(QpModelOrderGroupCreate::staticModelClass().properties().size(), std::size_t(1 + 19));
    QCOMPARE(QpModelOrderGroupCreate::staticModelClass().property(u"deliverType")->kind(), QpModelKind::Int);

    const QHash<QString, QString> record = QpOrderModle::staticModelClass().keyPathTable();
    QCOMPARE(record.size(), 42);
    // Every one of the 42 order record entries reads the JSON key of its own name.
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        QCOMPARE(it.value(), it.key());
    // Two classes read the same JSON key, description, into differently named properties.
    QCOMPARE(QpOrderIntegralModel::staticModelClass().keyPathTable().value(u"mdescription"_s), u"description");
    QCOMPARE(QpModelOrderDiscount::staticModelClass().keyPathTable().value(u"descr"_s), u"description");
    const QHash<QString, QString> receipt = QpModelReceipt::staticModelClass().keyPathTable();
    QCOMPARE(receipt.size(), 2);
    // The list reads hasMore two levels down, under body.storeOrders.
    QCOMPARE(QpModelOrderList::staticModelClass().keyPathTable().value(u"hasMore"_s), u"body.storeOrders.hasMore");
}

// A null flag drops only the part that holds it: order and address become null references, while
// their sibling payInfo still maps.
void TestModelsOrder::orderRecordWithNullFlagIsLostAlone() {
    const QpModelRef<QpModelOrderGroup> group = QpModelMapper::fromJson<QpModelOrderGroup>(object(R"({
        "head": {"status": 200},
        "body": {"order": {"orderId": 5, "delFlag": null}, "payInfo": {"nopay": 0},
                 "address": {"addressId": 1, "isDefault": null}}})"));
    QVERIFY(group.has());
    QVERIFY(group->order.isNull());
    // The test expects a field read through a null reference to be absent.
    QVERIFY(group->order->orderId.isAbsent());
    QVERIFY(group->address.isNull());
    QCOMPARE(group->payInfo->nopay.toDouble(), 0.0);
    // A zero value is present, not absent.
    QVERIFY(group->payInfo->nopay.has());
}

void TestModelsOrder::rechargeOrderAndPostage() {
    const QpModelRef<QpModelOrderGroup> recharge = QpModelMapper::fromJson<QpModelOrderGroup>(object(R"({
        "head": {"status": 200},
        "body": {"order": {"orderId": 201612020005, "orderType": 5, "orderStatus": 8, "delFlag": false,
                           "isCashOnDelivery": false, "isPayOnline": true},
                 "rechargeInfo": {"rechargeType": 1, "rechargeOptionId": 11, "memberNo": "JK0001",
                                  "memberCardName": "粮油金卡", "memberName": "王小明", "memberPhoneNo": "13912345678",
                                  "prompt": "充值金额实时到账"},
                 "payInfo": {"total": 98, "nopay": 0, "payedWelfare": 98}}})"));
    QVERIFY(recharge.has());
    // orderType 5 leads to the Recharge screen, as listed in typeTable.
    QCOMPARE(QpOrderModle::detailScreen(recharge->order->orderType.toLongLong()), QpOrderModle::DetailScreen::Recharge);
    QCOMPARE(recharge->rechargeInfo->memberNo.toString(), u"JK0001");
    QCOMPARE(recharge->rechargeInfo->memberCardName.toString(), u"粮油金卡");
    QCOMPARE(recharge->rechargeInfo->memberName.toString(), u"王小明");
    QCOMPARE(recharge->rechargeInfo->memberPhoneNo.toString(), u"13912345678");
    QCOMPARE(recharge->rechargeInfo->prompt.toString(), u"充值金额实时到账");
    QCOMPARE(recharge->rechargeInfo->rechargeOptionId.toInt(), 11);
    // payInfo maps the integer 98 as a double.
    QCOMPARE(recharge->payInfo->payedWelfare.toDouble(), 98.0);

    const QpModelRef<QpModelOrderCalculatePostMoney> postage =
        QpModelMapper::fromJson<QpModelOrderCalculatePostMoney>(object(R"({"head":{"status":200},"body":{"postMoney":8}})"));
    QCOMPARE(postage->postMoney.toDouble(), 8.0);
    const QpModelRef<QpModelOrderCalculatePostMoney> none =
        QpModelMapper::fromJson<QpModelOrderCalculatePostMoney>(object(R"({"head":{"status":200},"body":{}})"));
    QVERIFY(none.has());
    // An empty body still maps the object and leaves postMoney absent.
    QVERIFY(none->postMoney.isAbsent());
}

void TestModelsOrder::everyClassIsRegistered() {
    const QStringList names = {
        u"QpModelProduct"_s, u"QpModelProductItem"_s, u"QpModelProductList"_s, u"QpModelProductDetail"_s,
        u"QpModelProductImageItem"_s, u"QpModelPickUp"_s, u"QpModelPickUpItem"_s, u"QpModelProductVoucher"_s,
        u"QpModelProductVoucherInfo"_s, u"QpModelProductVoucherUsed"_s, u"QpModelProductVoucherError"_s,
        u"QpModelOrderGroupBase"_s, u"QpModelOrderGroup"_s, u"QpModelOrderGroupCreate"_s, u"QpOrderModle"_s,
        u"QpModelOrderList"_s, u"QpOrderPostModel"_s, u"QpOrderIntegralModel"_s, u"QpModelReceipt"_s,
        u"QpModelReceiptItem"_s, u"QpModelPayment"_s, u"QpModelOrderOperateItem"_s, u"QpModelOrderDiscount"_s,
        u"QpRechargeInfo"_s, u"QpModelOrderCalculatePostMoney"_s, u"QpProductOrderApplyParams"_s,
        u"QpProductOrderCreateParams"_s, u"QpProductOrderApplyParamsItemFromBuyNow"_s,
        u"QpProductOrderApplyParamsItemRequestOrderInfo"_s, u"QpProductOrderApplyParamsItem"_s, u"QpParamQuickPay"_s,
        u"QpParamQuickPickUp"_s, u"QpModelPayPaymentTypes"_s, u"QpModelPayTypeItem"_s, u"QpAlipayParameter"_s,
        u"QpModelQRDetail"_s, u"QpModelQRPay"_s, u"QpModelQRDiscount"_s, u"QpModelGiftCard"_s,
        u"QpModelGiftCardInfo"_s, u"QpModelGiftCardDetailInfo"_s, u"QpModelGiftCardUsed"_s, u"QpModelUseGiftCard"_s,
        u"QpModelGiftCardError"_s, u"QpModelRechargeOptionList"_s, u"QpModelRechargeOption"_s,
        u"QpModelMerchantCardListByRecharge"_s, u"QpModelRechargeForMerchantVoucher"_s};
    // The catalog must list exactly as many classes as the names below.
    QCOMPARE(qpModelCatalogOrders().size(), std::size_t(names.size()));
    for (const QString& name : names) {
        const QpModelClass* cls = QpModelRegistry::classNamed(name);
        QVERIFY2(cls, qPrintable(name));
        // The registry must return a class whose own name matches the name it was looked up by.
        QCOMPARE(cls->name(), name);
        QVERIFY2(cls->isValid(), qPrintable(name));
    }
    // Each catalog entry is a function returning its class; its name must appear in the list.
    for (QpModelClassOf classOf : qpModelCatalogOrders())
        QVERIFY(names.contains(classOf().name()));
}

QTEST_GUILESS_MAIN(TestModelsOrder)
#include "tst_models_order.moc"
