/*
 * Checks how payment-related server answers map from their head/body envelope into models, and how
 * local or request-side fields stay out of that mapping. Each model class has a keyPathTable from
 * property names to dotted JSON paths. Properties outside the table (inTable false) are not read
 * from the body, and mismatches compares a parsed model with its JSON, counting the fields it
 * checked. Models are held in QpModelRef, read through -> and changed through edit(); a subclass
 * may replace its parent's table while keeping the same properties.
 */
#include "QpAlipayParameter.h"
#include "QpApiPay.h"
#include "QpModelGiftCardError.h"
#include "QpModelGiftCardInfo.h"
#include "QpModelMapper.h"
#include "QpModelPayPaymentTypes.h"
#include "QpModelQRDetail.h"
#include "QpModelRechargeForMerchantVoucher.h"
#include "QpModelRechargeOptionList.h"
#include "QpModelUseGiftCard.h"
#include "QpParamQuickPickUp.h"
#include "tst_models_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;
using QpModelsTest::fixture;
using QpModelsTest::mismatches;
using QpModelsTest::object;

class TestModelsPay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scannedCodeFixture();
    void scannedCodeLocalFields();
    void typedAmountKeepsItsCents_data();
    void typedAmountKeepsItsCents();
    void quickPayAnswer_data();
    void quickPayAnswer();
    void quickPickUpReplacesTheTable();
    void requestValuesAreKeptByTheStorePage();
    void paymentTypesAndParameter();
    void giftCardAnswers();
    void rechargeOptionsFixture();
    void rechargeLocalFieldsAndUnusedClasses();
};

void TestModelsPay::scannedCodeFixture() {
    const QJsonObject sent = fixture("qrcode_detail.json");
    const QJsonObject body = sent.value(u"body").toObject();
    const QpModelRef<QpModelQRDetail> code = QpModelMapper::fromJson<QpModelQRDetail>(sent);
    QVERIFY(code.has());
    int compared = 0;
    // mismatches returns the names of differing fields and reports how many it compared, so a
    // count check guards against passing by comparing nothing.
    QStringList differing = mismatches(*code, sent, &compared);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", ")));
    QCOMPARE(compared, 4);  // qrcodeTypeId, code, url, storeId
    QCOMPARE(code->qrcodeTypeId.toInt(), 10);
    QCOMPARE(code->storeId.toInt(), 3021);

    differing = mismatches(*code->pay, body.value(u"pay").toObject(), &compared);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", ")));
    // pay maps six fields from the fixture's body.pay object.
    QCOMPARE(compared, 6);
    QCOMPARE(code->pay->paymentAmount.toDouble(), 0.0);
    QVERIFY(code->pay->paymentAmount.has());
    QCOMPARE(code->pay->accountName.toString(), u"老城隍庙点心（豫园店）");

    // The discount is compared against body.discount, and its mdescription must match the JSON key
    // description.
    differing = mismatches(*code->discount, body.value(u"discount").toObject(), &compared);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", ")));
    QCOMPARE(compared, 5);
    QCOMPARE(code->discount->mdescription.toString(), u"全场9.5折");  // from "description"
    QCOMPARE(code->discount->discount.toDouble(), 0.95);

    QCOMPARE(code->productVoucher->productVoucherId.toString(), u"PV8810023");
    QCOMPARE(code->productVoucher->password.toString(), u"728193");
    QCOMPARE(code->giftCard->giftCardId.toString(), u"GC20161205001");
    QCOMPARE(code->giftCard->password.toString(), u"550321");
    // inputField and originePrice are local to the app and stay absent after parsing.
    QVERIFY(code->inputField.isAbsent());
    QVERIFY(code->originePrice.isAbsent());

    QCOMPARE(QpModelQRDiscount::staticModelClass().keyPathTable().value(u"mdescription"_s), u"description");
    const QHash<QString, QString> table = QpModelQRDetail::staticModelClass().keyPathTable();
    // One entry for head plus eight body paths; the two local fields are left out.
    QCOMPARE(table.size(), 1 + 8);
    QVERIFY(!table.contains(u"inputField"_s));
    QVERIFY(!table.contains(u"originePrice"_s));
}

void TestModelsPay::scannedCodeLocalFields() {
    QpModelRef<QpModelQRDetail> code = QpModelMapper::fromJson<QpModelQRDetail>(object(
        R"({"head":{"status":200},"inputField":5,"body":{"qrcodeTypeId":11,"inputField":9,"pay":{"paymentAmount":0}}})"));
    QVERIFY(code.has());
    // The 5 comes from the top-level inputField; the 9 inside body is not used.
    QCOMPARE(code->inputField.toInt(), 5);
    // The scan-to-pay page writes the typed amount into both places.
    code.edit().inputField = double(float(23.5));
    code.edit().pay.edit().paymentAmount = 23.5;
    QCOMPARE(code->pay->paymentAmount.toDouble(), 23.5);
    QCOMPARE(code->inputField.toDouble(), 23.5);

    const QpModelRef<QpModelQRDetail> link = QpModelMapper::fromJson<QpModelQRDetail>(
        object(R"({"head":{"status":200},"body":{"qrcodeTypeId":1,"url":"https://m.example.cn/活动?id=1"}})"));
    QCOMPARE(link->url.toString(), u"https://m.example.cn/活动?id=1");
    // With no pay in the body, pay is null, yet reading through it gives absent fields instead of
    // failing.
    QVERIFY(link->pay.isNull());
    QVERIFY(link->pay->paymentAmount.isAbsent());
}

// The scan-to-pay page writes the typed amount into the code as cents; each amount an amount field
// takes, the largest too, reads back to the cent and is written as a JSON number whose text is it.
void TestModelsPay::typedAmountKeepsItsCents_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("json");
    QTest::newRow("one cent") << u"0.01"_s << u"0.01"_s;
    QTest::newRow("one decimal") << u"12.5"_s << u"12.5"_s;
    QTest::newRow("two decimals") << u"19.99"_s << u"19.99"_s;
    QTest::newRow("whole") << u"100"_s << u"100"_s;
    QTest::newRow("eight whole digits and a decimal") << u"12345678.9"_s << u"12345678.9"_s;
    // Eight whole digits and two decimals are the largest amount the field takes.
    QTest::newRow("the largest") << u"99999999.99"_s << u"99999999.99"_s;
}

void TestModelsPay::typedAmountKeepsItsCents() {
    QFETCH(QString, typed);
    QFETCH(QString, json);
    // Every row, up to 99999999.99, must be accepted as typed text before conversion.
    QVERIFY(QpMoney::isTypedText(typed));
    const QpMoney amount = QpMoney::fromText(typed);
    QpModelRef<QpModelQRDetail> code = QpModelMapper::fromJson<QpModelQRDetail>(
        object(R"({"head":{"status":200},"body":{"qrcodeTypeId":10,"pay":{"paymentAmount":0}}})"));
    code.edit().inputField = amount;
    code.edit().pay.edit().paymentAmount = amount;
    // The code object and its pay part must each hold the amount the same way, since the page
    // writes both.
    for (const QpAmount* written : {&code->inputField, &code->pay->paymentAmount}) {
        QVERIFY(written->isNumber());
        QCOMPARE(written->money(), amount);
        // Truncating must give the same cents as the default rounding, so the stored value is the
        // exact amount and not a nearby double that could lose a cent.
        QCOMPARE(written->money(QpMoney::Rounding::Truncate), amount);
        QCOMPARE(written->toString(), json);
        // QJsonDocument only takes an array or an object, so the value is wrapped in an array; the
        // compact text must then be exactly the typed digits.
        QCOMPARE(QString::fromUtf8(QJsonDocument(QJsonArray{written->json()}).toJson(QJsonDocument::Compact)),
                 u"["_s + json + u"]"_s);
    }
}

void TestModelsPay::quickPayAnswer_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("quick pass") << QpApiPay::kQuickPass.path();
    QTest::newRow("code payment") << QpApiPay::kQrcodePay.path();
    QTest::newRow("merchant vouchers") << u"app/interface/recharge/rechargeForMerchantVoucher.do"_s;
}

void TestModelsPay::quickPayAnswer() {
    QFETCH(QString, path);
    const QpModelRef<QpParamQuickPay> answer = QpModelMapper::fromJson<QpParamQuickPay>(object(R"({
        "head": {"status": 200, "id": "quickPass"},
        "body": {"paymentOnline": {"parameter": "partner=\"2088\"&out_trade_no=\"9001\"&sign=\"abc\""},
                 "orderId": 201612050133, "ctime": "2016-12-05 12:30:08", "tips": "支付成功，获得积分10",
                 "merchantId": 8801, "storeId": 3021, "totalAmount": 100}})"));
    QVERIFY(answer.has());
    // parameter is read from body.paymentOnline.parameter with its inner quotes intact.
    QCOMPARE(answer->parameter.toString(), uR"(partner="2088"&out_trade_no="9001"&sign="abc")"_s);
    // 201612050133 is larger than a 32-bit int, so it is read as a long long.
    QCOMPARE(answer->orderId.toLongLong(), 201612050133);
    QCOMPARE(answer->ctime.toString(), u"2016-12-05 12:30:08");
    QCOMPARE(answer->tips.toString(), u"支付成功，获得积分10");
    // Request values are never read from the body of an answer.
    QVERIFY(answer->merchantId.isAbsent());
    QVERIFY(answer->storeId.isAbsent());
    QVERIFY(answer->totalAmount.isAbsent());

    // Without paymentOnline the purchase was paid in full from the platform balance.
    const QpModelRef<QpParamQuickPay> paid =
        QpModelMapper::fromJson<QpParamQuickPay>(object(R"({"head":{"status":200},"body":{"orderId":5,"tips":"ok"}})"));
    // Without paymentOnline, parameter stays absent while orderId and tips still map.
    QVERIFY(paid->parameter.isAbsent());
    QCOMPARE(paid->orderId.toInt(), 5);
}

void TestModelsPay::quickPickUpReplacesTheTable() {
    const QpModelRef<QpParamQuickPickUp> answer = QpModelMapper::fromJson<QpParamQuickPickUp>(object(R"({
        "head": {"status": 200},
        "body": {"ctime": "2016-12-05 09:00:00", "tips": "外层提示", "orderId": 77,
                 "paymentOnline": {"parameter": "p"},
                 "quickPickUpResultBean": {"handleTime": "2016-12-05 15:42:10", "tips": "提货成功"}}})"));
    QVERIFY(answer.has());
    QCOMPARE(answer->head->status.toInt(), 200);
    // ctime and tips come from the nested quickPickUpResultBean and override the outer ctime and
    // tips.
    QCOMPARE(answer->ctime.toString(), u"2016-12-05 15:42:10");
    QCOMPARE(answer->tips.toString(), u"提货成功");
    // The subclass table has no orderId or parameter entry, so the body's 77 and "p" are ignored.
    QVERIFY(answer->orderId.isAbsent());
    QVERIFY(answer->parameter.isAbsent());
    // A pick-up answer can still be viewed as a quick-pay model.
    QVERIFY(answer.as<QpParamQuickPay>().has());

    QCOMPARE(QpParamQuickPickUp::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"head"_s, u"head"_s},
                                      {u"ctime"_s, u"body.quickPickUpResultBean.handleTime"_s},
                                      {u"tips"_s, u"body.quickPickUpResultBean.tips"_s}}));
    QCOMPARE(QpParamQuickPay::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"head"_s, u"head"_s},
                                      {u"parameter"_s, u"body.paymentOnline.parameter"_s},
                                      {u"orderId"_s, u"body.orderId"_s},
                                      {u"ctime"_s, u"body.ctime"_s},
                                      {u"tips"_s, u"body.tips"_s}}));
    // Both classes have the same properties; only their key tables differ.
    QCOMPARE(QpParamQuickPickUp::staticModelClass().properties().size(),
             QpParamQuickPay::staticModelClass().properties().size());
}

void TestModelsPay::requestValuesAreKeptByTheStorePage() {
    // The store page fills the request values; nothing of the answer envelope disturbs them.
    QpParamQuickPay pay;
    pay.merchantId = 8801;
    pay.storeId = 3021;
    pay.memberCardId = 301;
    pay.memberCardName = u"粮油金卡"_s;
    pay.agreementId = -1;
    pay.discountType = 1;
    pay.discount = 0.9;
    pay.totalAmount = 100.0;
    pay.discountAmount = 90.0;
    pay.merchantName = u"北大荒粮油（徐汇店）"_s;
    pay.storeName = u"北大荒粮油（徐汇店）"_s;
    pay.uuid = u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"_s;
    // held wraps the filled request model so it can be read through ->.
    const QpModelRef<QpParamQuickPay> held(pay);
    QCOMPARE(held->agreementId.toInt(), -1);
    QCOMPARE(held->discountAmount.toDouble(), 90.0);
    QCOMPARE(held->uuid.toString(), u"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    const QpModelClass& cls = QpParamQuickPay::staticModelClass();
    // The list also covers memberId and memberNo, which are not set above; none of the fourteen
    // may be mapped from an answer.
    for (const char* name : {"merchantId", "storeId", "memberId", "memberNo", "memberCardId", "memberCardName",
                             "agreementId", "discountType", "discount", "discountAmount", "totalAmount",
                             "merchantName", "storeName", "uuid"})
        QVERIFY2(!cls.property(QLatin1StringView(name))->inTable, name);
}

void TestModelsPay::paymentTypesAndParameter() {
    // The second payment type carries an extra parameter key that the first lacks.
    const QpModelRef<QpModelPayPaymentTypes> types = QpModelMapper::fromJson<QpModelPayPaymentTypes>(object(R"({
        "head": {"status": 200},
        "body": {"paymentTypes": [
            {"paymentTypeDicId": 3, "payCode": 1, "payName": "支付宝", "payIconUrl": "http://img.example.cn/pay/ali.png"},
            {"paymentTypeDicId": 4, "payCode": 2, "payName": "微信", "payIconUrl": "http://img.example.cn/pay/wx.png",
             "parameter": "x"}]}})"));
    QVERIFY(types.has());
    // Array elements map in order to payment-type items.
    QCOMPARE(types->paymentTypes.size(), 2);
    QCOMPARE(types->paymentTypes.first().payName.toString(), u"支付宝");
    QCOMPARE(types->paymentTypes.first().paymentTypeDicId.toInt(), 3);
    QCOMPARE(types->paymentTypes.at(1).payCode.toInt(), 2);
    QCOMPARE(types->paymentTypes.at(1).parameter.toString(), u"x");

    const QpModelRef<QpAlipayParameter> parameter = QpModelMapper::fromJson<QpAlipayParameter>(
        object(R"({"head":{"status":200},"body":{"parameter":"service=\"mobile.securitypay.pay\"&sign=\"s\""}})"));
    QCOMPARE(parameter->parameter.toString(), uR"(service="mobile.securitypay.pay"&sign="s")"_s);
}

void TestModelsPay::giftCardAnswers() {
    const QpModelRef<QpModelGiftCardInfo> card = QpModelMapper::fromJson<QpModelGiftCardInfo>(object(R"({
        "head": {"status": 200},
        "body": {"giftCard": {"paymentType": 2, "cardName": "新春福利卡", "paymentName": "福利积分", "amount": 200,
                              "userDescription": "领取后存入福利积分，有效期一年", "displayAmount": "200.00",
                              "displayUnit": "积分"},
                 "displayUnit": "积分", "displayAmount": "200.00"}})"));
    QVERIFY(card.has());
    // error and used are null when the body has no such objects.
    QVERIFY(card->error.isNull());
    QVERIFY(card->used.isNull());
    QCOMPARE(card->giftCard->cardName.toString(), u"新春福利卡");
    QCOMPARE(card->giftCard->userDescription.toString(), u"领取后存入福利积分，有效期一年");
    // The shown text joins the display amount and unit, here 200.00 and the points unit.
    QCOMPARE(card->giftCard->displayAmount.toString() + card->giftCard->displayUnit.toString(), u"200.00积分");
    QCOMPARE(card->giftCard->amount.toInt(), 200);
    QCOMPARE(card->displayUnit.toString(), u"积分");

    const QpModelRef<QpModelGiftCardInfo> both = QpModelMapper::fromJson<QpModelGiftCardInfo>(object(R"({
        "head": {"status": 200},
        "body": {"error": {"type": 3, "msg": "系统繁忙", "email": "help@example.cn"},
                 "used": {"message": "该卡已被领取", "useTime": "2016-11-30 08:00:00", "displayAmount": "50",
                          "displayUnit": "元"}}})"));
    // An answer may carry error and used together, with no giftCard.
    QVERIFY(both->error.has());
    QCOMPARE(both->error->type.toInt(), 3);
    QCOMPARE(both->error->email.toString(), u"help@example.cn");
    QCOMPARE(both->used->message.toString(), u"该卡已被领取");
    QCOMPARE(both->used->useTime.toString(), u"2016-11-30 08:00:00");
    QCOMPARE(both->used->displayUnit.toString(), u"元");

    const QpModelRef<QpModelUseGiftCard> used = QpModelMapper::fromJson<QpModelUseGiftCard>(object(
        R"({"head":{"status":200},"body":{"paymentType":2,"message":"领取成功","displayAmount":"200.00","displayUnit":"积分"}})"));
    QCOMPARE(used->message.toString(), u"领取成功");
    QCOMPARE(used->displayAmount.toString(), u"200.00");
    QCOMPARE(used->displayUnit.toString(), u"积分");
    QCOMPARE(used->paymentType.toInt(), 2);

    const QpModelRef<QpModelGiftCardError> error =
        QpModelMapper::fromJson<QpModelGiftCardError>(object(R"({"type":1,"msg":"无效","email":"e","name":"n"})"));
    QCOMPARE(error->type.toInt(), 1);
    QCOMPARE(error->name.toString(), u"n");
}

void TestModelsPay::rechargeOptionsFixture() {
    const QJsonObject sent = fixture("recharge_options.json");
    const QJsonObject body = sent.value(u"body").toObject();
    const QpModelRef<QpModelRechargeOptionList> options = QpModelMapper::fromJson<QpModelRechargeOptionList>(sent);
    QVERIFY(options.has());
    QCOMPARE(options->prompt.toString(), u"充值金额实时到账，不可退款");
    QCOMPARE(options->maxRechargeMoney.toDouble(), 200.0);

    // Each of the three rows is compared with its JSON row on its five mapped fields.
    QCOMPARE(options->list.size(), 3);
    const QJsonArray rows = body.value(u"list").toArray();
    for (qsizetype i = 0; i < options->list.size(); ++i) {
        int compared = 0;
        const QStringList differing = mismatches(options->list.at(i), rows.at(i).toObject(), &compared);
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", ")));
        QCOMPARE(compared, 5);
    }
    QCOMPARE(options->list.at(0).salePrice.toDouble(), 98.0);
    // A blank discountInfo is kept as "  ", not trimmed; the third row's missing one is absent.
    QCOMPARE(options->list.at(1).discountInfo.toString(), u"  ");
    QVERIFY(options->list.at(2).discountInfo.isAbsent());
    // Local fields of an option stay unset after parsing.
    QVERIFY(options->list.at(0).uuid.isAbsent());
    QVERIFY(options->list.at(0).voucherItem.isNull());

    QCOMPARE(options->cards.size(), 2);
    // Only the second of the two cards is expected to be the default.
    QVERIFY(!options->cards.at(0).isDefault);
    QVERIFY(options->cards.at(1).isDefault);
    QCOMPARE(options->cards.at(1).card->name.toString(), u"粮油银卡");
    QCOMPARE(options->cards.at(1).card->memberCardId.toInt(), 302);
    QCOMPARE(options->cards.at(1).members.size(), 2);
    QCOMPARE(options->cards.at(1).members.first().memberNo.toString(), u"YK0107");
    QCOMPARE(options->cards.at(1).members.first().memberName.toString(), u"王小明");
}

void TestModelsPay::rechargeLocalFieldsAndUnusedClasses() {
    // An option is a plain model without head; voucherItem and uuid are not in its table.
    const QpModelClass& option = QpModelRechargeOption::staticModelClass();
    // An option is a plain model, so it has no head and does not inherit the package base.
    QVERIFY(!option.property(u"head"));
    QVERIFY(!option.inherits(QpModelPkgBase::staticModelClass()));
    // Five mapped keys, matching the five compared per row in the fixture test.
    QCOMPARE(option.keyPathTable().size(), 5);
    QVERIFY(!option.property(u"voucherItem")->inTable);
    QVERIFY(!option.property(u"uuid")->inTable);
    QVERIFY(!QpModelMerchantCardListByRecharge::staticModelClass().property(u"isDefault")->inTable);

    // The recharge screen keeps the voucher being recharged and its purchase attempt in the option.
    const QpModelRef<QpModelRechargeOptionList> options =
        QpModelMapper::fromJson<QpModelRechargeOptionList>(fixture("recharge_options.json"));
    // value(0) gives a separate reference; the edits below must not reach options->list.
    QpModelRef<QpModelRechargeOption> chosen = options->list.value(0);
    chosen.edit().voucherItem.edit().merchantName = u"老城隍庙点心"_s;
    chosen.edit().uuid = u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s;
    QCOMPARE(chosen->voucherItem->merchantName.toString(), u"老城隍庙点心");
    // Setting uuid on chosen left the list's first option unchanged.
    QVERIFY(options->list.at(0).uuid.isAbsent());

    // A voucher sent inside an option maps as a voucher item, not as a loose dictionary.
    QCOMPARE(options->list.at(2).voucherItem->merchantName.toString(), u"老城隍庙点心");
    QCOMPARE(options->list.at(2).voucherItem->prompt.toString(), u"仅限本店使用");

    const QpModelRef<QpModelRechargeForMerchantVoucher> order = QpModelMapper::fromJson<QpModelRechargeForMerchantVoucher>(
        object(R"({"head":{"status":200},"body":{"orderId":"201612050140","payTypeItem":{"payName":"支付宝","payCode":1}}})"));
    // An orderId sent as a string stays text here.
    QCOMPARE(order->orderId.toString(), u"201612050140");
    QCOMPARE(order->payTypeItem->payName.toString(), u"支付宝");
}

QTEST_GUILESS_MAIN(TestModelsPay)
#include "tst_models_pay.moc"
