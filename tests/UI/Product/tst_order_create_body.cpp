// The order creation body and the order confirmation's checks, without a screen: which entry fails
// first, what the choice writes into the order group, and the body for each delivery way.
#include "QpJsonAssert.h"
#include "QpModelMapper.h"
#include "QpModelOrderGroup.h"
#include "QpModelUser.h"
#include "QpOrderCreateBody.h"
#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Complete delivery address; the check rows drop one key at a time through without() or replace
// the whole object to test what counts as missing.
const QJsonObject kAddress{{u"regionId"_s, 4},          {u"fullName"_s, u"林晓雨"_s},   {u"phoneNo"_s, u"13800000000"_s},
                           {u"address"_s, u"漕溪北路398号"_s}, {u"regionFullName"_s, u"上海市徐汇区"_s}, {u"postcode"_s, u"200030"_s}};
// Pick-up place whose id and pickUpTime come back in the pick-up body as storeId 7001 and
// pickUpTimeStr, as the "pick-up, on delivery" row expects.
const QJsonObject kPlace{{u"id"_s, 7001}, {u"name"_s, u"绿野鲜果（徐家汇店）"_s}, {u"pickUpTime"_s, u"2026-12-20"_s}};
// The single product line; body() checks that exactly one entry reaches "products".
const QJsonObject kLine{{u"productId"_s, 5001}, {u"productType"_s, 1}, {u"discountPrice"_s, 35.9}, {u"amount"_s, 2}};

// A proposed order with one line; `more` replaces keys of the body, null removes one.
QpModelRef<QpModelOrderGroup> group(const QJsonObject& more = {}) {
    // The receipt content list holds two names, so a receiptContentIndex of 0 picks "明细", 1 picks
    // "礼品", and anything else picks neither.
    QJsonObject body{{u"order"_s, QJsonObject{{u"merchantId"_s, 1001}, {u"orderType"_s, 1}, {u"postMoney"_s, 8.0}}},
                     {u"orderProducts"_s, QJsonArray{kLine}},
                     {u"address"_s, kAddress},
                     {u"pickUp"_s, kPlace},
                     {u"receipt"_s, QJsonObject{{u"receiptContentList"_s, QJsonArray{QJsonObject{{u"name"_s, u"明细"_s}},
                                                                                    QJsonObject{{u"name"_s, u"礼品"_s}}}}}}};
    // Each key of `more` replaces the body's key, and a null value removes it instead. For
    // example, {{"address", Null}} yields a group with no address at all, not an address holding
    // null.
    for (auto it = more.begin(); it != more.end(); ++it) {
        if (it.value().isNull()) body.remove(it.key());
        else body.insert(it.key(), it.value());
    }
    // The body is wrapped in a head with status 200 before it goes through the model mapper.
    return QpModelMapper::fromJson<QpModelOrderGroup>(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, body}});
}

// Takes the object by value, so removing a key leaves the shared constants untouched for the other
// rows.
QJsonObject without(QJsonObject object, const QString& key) {
    object.remove(key);
    return object;
}

// onlinePay is always true here; body() overwrites it per row after calling this.
QpOrderCreateBody::Choice choice(bool deliver, bool receiptOpen = false, const QString& title = {}) {
    QpOrderCreateBody::Choice c;
    c.deliver = deliver;
    c.onlinePay = true;
    c.receiptOpen = receiptOpen;
    c.receiptTitle = title;
    return c;
}
}  // namespace

// Registering Choice as a metatype lets it be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(QpOrderCreateBody::Choice)

class TestOrderCreateBody : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checks_data();
    void checks();
    void choiceWritten_data();
    void choiceWritten();
    void body_data();
    void body();
};

// The rows fix the order of the checks: delivery data first, then the pick-up place before its
// date, then the invoice title. An empty failure string means checkFailure accepts the entry, and
// whitespace-only text counts as missing.
void TestOrderCreateBody::checks_data() {
    QTest::addColumn<QJsonObject>("more");
    QTest::addColumn<QpOrderCreateBody::Choice>("entered");
    QTest::addColumn<QString>("failure");
    QTest::newRow("express complete") << QJsonObject{} << choice(true) << QString();
    QTest::newRow("express without name") << QJsonObject{{u"address"_s, without(kAddress, u"fullName"_s)}} << choice(true)
                                          << u"请正确设置收货信息"_s;
    // The phone holds only spaces, and that alone is enough to fail with the delivery message.
    QTest::newRow("express with a blank phone") << QJsonObject{{u"address"_s, QJsonObject{{u"fullName"_s, u"林晓雨"_s},
                                                                                       {u"phoneNo"_s, u"  "_s},
                                                                                       {u"address"_s, u"漕溪北路"_s}}}}
                                                << choice(true) << u"请正确设置收货信息"_s;
    QTest::newRow("express without address") << QJsonObject{{u"address"_s, QJsonValue::Null}} << choice(true)
                                             << u"请正确设置收货信息"_s;
    QTest::newRow("pick-up complete") << QJsonObject{} << choice(false) << QString();
    QTest::newRow("pick-up without place") << QJsonObject{{u"pickUp"_s, without(kPlace, u"name"_s)}} << choice(false)
                                           << u"请选择自提点"_s;
    QTest::newRow("pick-up without date") << QJsonObject{{u"pickUp"_s, without(kPlace, u"pickUpTime"_s)}} << choice(false)
                                          << u"请选择自提时间"_s;
    // An empty pickUp object lacks both the name and the date; the place message wins, so the
    // place is checked before the date.
    QTest::newRow("the place before the date") << QJsonObject{{u"pickUp"_s, QJsonObject{}}} << choice(false) << u"请选择自提点"_s;
    QTest::newRow("invoice without title") << QJsonObject{} << choice(true, true, u" "_s) << u"请输入发票抬头"_s;
    // An open invoice with no title and a missing address still reports the delivery message, so
    // the delivery check runs before the invoice check.
    QTest::newRow("delivery before invoice") << QJsonObject{{u"address"_s, QJsonValue::Null}} << choice(true, true)
                                             << u"请正确设置收货信息"_s;
    QTest::newRow("invoice with title") << QJsonObject{} << choice(true, true, u"上海和信"_s) << QString();
    // Pick-up with a closed invoice and an empty title passes, because the title is only required
    // when the invoice is open.
    QTest::newRow("a closed invoice needs no title") << QJsonObject{} << choice(false, false) << QString();
}

void TestOrderCreateBody::checks() {
    QFETCH(QJsonObject, more);
    QFETCH(QpOrderCreateBody::Choice, entered);
    QFETCH(QString, failure);
    // checkFailure takes the group by value, so `*group(more)` hands it a freshly built proposed
    // order for each row.
    QCOMPARE(QpOrderCreateBody::checkFailure(*group(more), entered), failure);
}

// personal selects "个人" over "公司" as receiptType, and content indexes the group's
// receiptContentList. The title is always "上海和信" from choiceWritten(), and a whitespace-only
// message goes out empty.
void TestOrderCreateBody::choiceWritten_data() {
    QTest::addColumn<bool>("receiptOpen");
    QTest::addColumn<bool>("personal");
    QTest::addColumn<int>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QJsonObject>("receipt");   // receiptType, receiptContent and receiptTitle as sent
    QTest::addColumn<QString>("sentMessage");
    QTest::newRow("company, second content") << true << false << 1 << u"请周末送"_s
                                             << QJsonObject{{u"receiptType"_s, u"公司"_s}, {u"receiptContent"_s, u"礼品"_s},
                                                            {u"receiptTitle"_s, u"上海和信"_s}}
                                             << u"请周末送"_s;
    QTest::newRow("person, first content") << true << true << 0 << QString()
                                           << QJsonObject{{u"receiptType"_s, u"个人"_s}, {u"receiptContent"_s, u"明细"_s},
                                                          {u"receiptTitle"_s, u"上海和信"_s}}
                                           << QString();
    // Index 5 is past the two-entry list, so receiptContent is left out entirely rather than sent
    // empty, and the blank message is sent as "".
    QTest::newRow("content past the list") << true << true << 5 << u"  "_s
                                           << QJsonObject{{u"receiptType"_s, u"个人"_s}, {u"receiptTitle"_s, u"上海和信"_s}}
                                           << QString();
    // With the invoice closed, the receipt object is sent empty whatever the other fields hold,
    // while the message is still sent.
    QTest::newRow("no invoice") << false << true << 1 << u"好"_s << QJsonObject{} << u"好"_s;
}

void TestOrderCreateBody::choiceWritten() {
    QFETCH(bool, receiptOpen);
    QFETCH(bool, personal);
    QFETCH(int, content);
    QFETCH(QString, message);
    QFETCH(QJsonObject, receipt);
    QFETCH(QString, sentMessage);
    QpModelRef<QpModelOrderGroup> proposed = group();
    // deliverType is set to 1 on the group before applyChoice, so the body is built as an express
    // order.
    proposed.edit().deliverType = 1;
    QpOrderCreateBody::Choice entered = choice(true, receiptOpen, u"上海和信"_s);
    entered.personalReceipt = personal;
    entered.receiptContentIndex = content;
    entered.message = message;
    // applyChoice writes the choice into the group and confirmation then reads that group, so the
    // two calls must stay in this order.
    QpOrderCreateBody::applyChoice(proposed, entered);
    const QJsonObject body = QpOrderCreateBody::confirmation(*proposed, QpModelUser(), entered);
    const QJsonObject info = body[u"orderInfo"_s].toObject();
    QP_COMPARE_JSON(info[u"receipt"_s], receipt);
    QP_COMPARE_JSON(info[u"order"_s][u"message"_s], QJsonValue(sentMessage));
}

// Each row pairs the group's deliverType with the entered deliver and onlinePay flags. post is the
// address for express, the store and date for pick-up, and absent when no way is set.
// isCashOnDelivery is expected to be the opposite of onlinePay.
void TestOrderCreateBody::body_data() {
    QTest::addColumn<int>("deliverType");
    QTest::addColumn<bool>("deliver");
    QTest::addColumn<bool>("onlinePay");
    QTest::addColumn<QJsonValue>("post");
    QTest::addColumn<int>("postType");
    QTest::addColumn<bool>("cashOnDelivery");
    QTest::newRow("express, online") << 1 << true << true << QJsonValue(kAddress) << 1 << false;
    // deliverType 3 with deliver set still sends the address with postType 1; onlinePay false
    // makes it cash on delivery.
    QTest::newRow("express to an address of type 3") << 3 << true << false << QJsonValue(kAddress) << 1 << true;
    QTest::newRow("pick-up, on delivery") << 2 << false << false
                                          << QJsonValue(QJsonObject{{u"storeId"_s, 7001}, {u"pickUpTimeStr"_s, u"2026-12-20"_s}})
                                          << 2 << true;
    // deliverType 0 with deliver false sends no "post" key at all (Undefined) yet still expects
    // postType 2.
    QTest::newRow("no way set") << 0 << false << true << QJsonValue(QJsonValue::Undefined) << 2 << false;
}

void TestOrderCreateBody::body() {
    QFETCH(int, deliverType);
    QFETCH(bool, deliver);
    QFETCH(bool, onlinePay);
    QFETCH(QJsonValue, post);
    QFETCH(int, postType);
    QFETCH(bool, cashOnDelivery);
    QpModelRef<QpModelOrderGroup> proposed = group();
    proposed.edit().deliverType = deliverType;
    QpModelUser user;
    user.gender = 3;
    user.idType = 1;
    user.fullName = QpText(u"林晓雨"_s);
    QpOrderCreateBody::Choice entered = choice(deliver);
    entered.onlinePay = onlinePay;
    const QJsonObject body = QpOrderCreateBody::confirmation(*proposed, user, entered);
    // userInfo carries exactly the three fields set on the user just above, and nothing else.
    QP_COMPARE_JSON(body[u"userInfo"_s], QJsonObject({{u"gender"_s, 3}, {u"idType"_s, 1}, {u"fullName"_s, u"林晓雨"_s}}));
    const QJsonObject info = body[u"orderInfo"_s].toObject();
    QP_COMPARE_JSON(info[u"post"_s], post);
    // The order object is the group's own order keys plus postType and isCashOnDelivery.
    QP_COMPARE_JSON(info[u"order"_s], QJsonObject({{u"merchantId"_s, 1001}, {u"orderType"_s, 1}, {u"postMoney"_s, 8.0},
                                                   {u"postType"_s, postType}, {u"isCashOnDelivery"_s, cashOnDelivery}}));
    QCOMPARE(info[u"products"_s].toArray().size(), 1);
    // choice() leaves the receipt closed, so every row expects an empty receipt object.
    QP_COMPARE_JSON(info[u"receipt"_s], QJsonObject());

    // The buyer form's application: posted as type 4, never on delivery, without "post" and "receipt".
    const QJsonObject application = QpOrderCreateBody::application(*proposed, user);
    const QJsonObject applied = application[u"orderInfo"_s].toObject();
    // The application body uses postType 4 whatever deliverType and entered flags the row gave.
    QCOMPARE(applied[u"order"_s][u"postType"_s].toInt(), 4);
    QCOMPARE(applied[u"order"_s][u"isCashOnDelivery"_s].toBool(), false);
    QVERIFY(!applied.contains(u"post"_s) && !applied.contains(u"receipt"_s));
}

QTEST_GUILESS_MAIN(TestOrderCreateBody)
#include "tst_order_create_body.moc"
