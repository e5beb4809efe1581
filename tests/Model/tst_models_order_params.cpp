/*
 * Checks how order-application and order-creation request parameters are written to JSON by
 * QpModelMapper. Each test builds lines with the item classes' static factories (line,
 * postageLine, creationLine) from product models parsed from fixtures or inline JSON. It appends
 * them to a products list that starts null and must first be cleared. It then compares the result
 * both as an object and after a compact text round trip through wire. Buy-now lines narrow their
 * discount price to single precision, while postage and creation lines send the proposal's price
 * unchanged.
 */
#include "QpJsonAssert.h"
#include "QpModelMapper.h"
#include "QpModelOrderGroup.h"
#include "QpModelProductDetail.h"
#include "QpProductOrderApplyParams.h"
#include "QpProductOrderApplyParamsItem.h"
#include "QpProductOrderCreateParams.h"
#include "tst_models_fixture.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using QpModelsTest::fixture;
using QpModelsTest::object;

namespace {

// Compact text is what would reach the server, so tests compare both the object and this byte form
// to show nothing changes in writing.
QByteArray wire(const QJsonObject& body) {
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Both the postage and creation tests start from this fixture's two orderProducts, so it is parsed
// fresh each time.
QpModelRef<QpModelOrderGroup> proposal() {
    return QpModelMapper::fromJson<QpModelOrderGroup>(fixture("order_apply.json"));
}

}  // namespace

class TestModelsOrderParams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyAndUnsetLineLists();
    void unsetLinesWriteEveryKeyAsNull();
    void singlePrecision_data();
    void singlePrecision();
    void applicationFromTheProductPage();
    void applicationFromTheCart();
    void postageCalculation();
    void orderCreation();
};

void TestModelsOrderParams::emptyAndUnsetLineLists() {
    QpProductOrderApplyParams apply;
    // An untouched params object writes products as null, not as an empty array; only clear()
    // turns the list into a present, empty one, which is why every later test calls clear() before
    // appending.
    QP_COMPARE_JSON(QpModelMapper::toJson(apply), object(R"({"products":null})"));
    apply.products.clear();
    QP_COMPARE_JSON(QpModelMapper::toJson(apply), object(R"({"products":[]})"));
    QP_COMPARE_JSON(wire(QpModelMapper::toJson(apply)), object(R"({"products":[]})"));

    QpProductOrderCreateParams create;
    // Create params follow the same null-until-cleared rule on the wire.
    QP_COMPARE_JSON(wire(QpModelMapper::toJson(create)), object(R"({"products":null})"));
    create.products.clear();
    QP_COMPARE_JSON(wire(QpModelMapper::toJson(create)), object(R"({"products":[]})"));
}

void TestModelsOrderParams::unsetLinesWriteEveryKeyAsNull() {
    // The buy-now line has seven keys, all written as null when unset; the request-order-info line
    // and the plain item add five more, for twelve.
    QP_COMPARE_JSON(QpModelMapper::toJson(QpProductOrderApplyParamsItemFromBuyNow()),
             object(R"({"productId":null,"discountPrice":null,"amount":null,"integralGivingRule":null,"bargain":null,)"
                    R"("cartId":null,"integralGivingRuleDetail":null})"));
    const QJsonObject twelve =
        object(R"({"productId":null,"discountPrice":null,"amount":null,"integralGivingRule":null,"bargain":null,)"
               R"("cartId":null,"integralGivingRuleDetail":null,"productType":null,"introduction":null,)"
               R"("httpImageUrl":null,"productName":null,"price":null})");
    QP_COMPARE_JSON(QpModelMapper::toJson(QpProductOrderApplyParamsItemRequestOrderInfo()), twelve);
    QP_COMPARE_JSON(QpModelMapper::toJson(QpProductOrderApplyParamsItem()), twelve);
    // The parameter objects derive from the plain model: no head.
    QVERIFY(!QpProductOrderApplyParams::staticModelClass().property(u"head"));
    QVERIFY(!QpProductOrderApplyParamsItem::staticModelClass().inherits(QpModelBase::staticModelClass()));
}

void TestModelsOrderParams::singlePrecision_data() {
    QTest::addColumn<QJsonValue>("price");
    QTest::addColumn<double>("sent");
    // Each expected value is the exact double of the nearest float to the input: 9.9 becomes
    // 9.8999996185302734375, while 95 and 12.5 are exact in a float and come through unchanged.
    QTest::newRow("9.9") << QJsonValue(9.9) << 9.8999996185302734375;
    // A price given as text is parsed as a number before narrowing, so it gives the same result as
    // the number 9.9.
    QTest::newRow("9.9 as text") << QJsonValue(u"9.9"_s) << 9.8999996185302734375;
    QTest::newRow("0.1") << QJsonValue(0.1) << 0.100000001490116119384765625;
    QTest::newRow("89.9") << QJsonValue(89.9) << 89.90000152587890625;
    QTest::newRow("whole yuan") << QJsonValue(95) << 95.0;
    QTest::newRow("half") << QJsonValue(12.5) << 12.5;
    // Even an undefined price yields a present number, 0.0, so has() holds for every row.
    QTest::newRow("no price") << QJsonValue(QJsonValue::Undefined) << 0.0;
}

void TestModelsOrderParams::singlePrecision() {
    QFETCH(QJsonValue, price);
    QFETCH(double, sent);
    // The result must be a set JSON double, never absent and never text.
    const QpNumber narrowed = QpProductOrderApplyParamsItemFromBuyNow::singlePrecision(QpValue(price));
    QVERIFY(narrowed.has());
    QVERIFY(narrowed.json().isDouble());
    QCOMPARE(narrowed.json().toDouble(), sent);
    // The same double arrives at the server.
    QpProductOrderApplyParamsItemFromBuyNow line;
    line.discountPrice = narrowed;
    const QByteArray text = wire(QpModelMapper::toJson(line));
    // A round trip through compact text shows the JSON writer keeps every digit of the narrowed
    // double rather than printing 9.9.
    QCOMPARE(QJsonDocument::fromJson(text).object().value(u"discountPrice").toDouble(), sent);
}

void TestModelsOrderParams::applicationFromTheProductPage() {
    const QpModelRef<QpModelProductDetail> page = QpModelMapper::fromJson<QpModelProductDetail>(fixture("product_detail.json"));
    QVERIFY(page.has());
    // The member price of the page's discount when present, else the sale price; two from the stepper.
    const QpAmount& price = page->discount->memberPrice.has() ? page->discount->memberPrice : page->product->salePrice;
    QpProductOrderApplyParams params;
    params.products.clear();
    // Two units and no cart id, so cartId stays null in the expected body.
    params.products.append(QpProductOrderApplyParamsItemFromBuyNow::line(*page->product, price, 2));
    const QJsonObject body = QpModelMapper::toJson(params);
    // bargain 20 and integralGivingRule 2 come from the product fixture's own fields; only
    // discountPrice is changed, by narrowing 89.9.
    const QJsonObject expected = object(R"({"products":[{"productId":60231,"discountPrice":89.90000152587890625,"amount":2,)"
                                        R"("integralGivingRule":2,"bargain":20,"cartId":null,)"
                                        R"("integralGivingRuleDetail":"每满100送10积分"}]})");
    QP_COMPARE_JSON(body, expected);
    QP_COMPARE_JSON(wire(body), expected);   // the single-precision value itself reaches the server, not 89.9

    // A sale price of 9.9 without a member discount goes out at single precision, and a product without a
    // deposit carries bargain as null.
    QpModelProduct plain;
    plain.productId = 7;
    plain.salePrice = 9.9;
    const QpProductOrderApplyParamsItemFromBuyNow line =
        QpProductOrderApplyParamsItemFromBuyNow::line(plain, plain.salePrice, 1);
    const QJsonObject written = QpModelMapper::toJson(line);
    QCOMPARE(written.value(u"discountPrice").toDouble(), 9.8999996185302734375);
    QVERIFY(written.value(u"discountPrice").toDouble() != 9.9);
    QP_COMPARE_JSON(QJsonDocument::fromJson(wire(written)).object().value(u"discountPrice"), QJsonValue(9.8999996185302734375));
    QVERIFY(written.value(u"bargain").isNull());
    QVERIFY(written.value(u"cartId").isNull());
    QVERIFY(written.value(u"integralGivingRuleDetail").isNull());
    // All seven keys are present: null values are written, not dropped.
    QCOMPARE(written.size(), 7);
}

void TestModelsOrderParams::applicationFromTheCart() {
    // Two selected cart lines, in the cart's order: one with a member discount, one without a deposit.
    const QpModelRef<QpModelProduct> rice = QpModelMapper::fromJson<QpModelProduct>(object(
        R"({"productId":60231,"salePrice":99.9,"hardMoney":20,"givingRule":2,"givingRuleDetail":"每满100送10积分"})"));
    const QpModelRef<QpModelProduct> fungus = QpModelMapper::fromJson<QpModelProduct>(
        object(R"({"productId":60245,"salePrice":29.9,"givingRule":0,"givingRuleDetail":""})"));
    QpProductOrderApplyParams params;
    params.products.clear();
    // The fourth argument becomes cartId, and an explicit 89.9 is narrowed exactly like a sale
    // price, to 89.90000152587890625.
    params.products.append(QpProductOrderApplyParamsItemFromBuyNow::line(*rice, QpNumber(89.9), 2, QpNumber(9001)));
    // fungus has no hardMoney, so its bargain is null; its empty rule text is sent as "" on a
    // buy-now line.
    params.products.append(QpProductOrderApplyParamsItemFromBuyNow::line(*fungus, fungus->salePrice, 1, QpNumber(9002)));
    QP_COMPARE_JSON(QpModelMapper::toJson(params),
             object(R"({"products":[)"
                    R"({"productId":60231,"discountPrice":89.90000152587890625,"amount":2,"integralGivingRule":2,)"
                    R"("bargain":20,"cartId":9001,"integralGivingRuleDetail":"每满100送10积分"},)"
                    R"({"productId":60245,"discountPrice":29.8999996185302734375,"amount":1,"integralGivingRule":0,)"
                    R"("bargain":null,"cartId":9002,"integralGivingRuleDetail":""}]})"));
}

void TestModelsOrderParams::postageCalculation() {
    const QpModelRef<QpModelOrderGroup> group = proposal();
    QVERIFY(group.has());
    QCOMPARE(group->orderProducts.size(), 2);
    QpProductOrderCreateParams params;
    params.products.clear();
    for (const QpModelProduct& line : group->orderProducts)
        params.products.append(QpProductOrderApplyParamsItemRequestOrderInfo::postageLine(line));
    QJsonObject body = QpModelMapper::toJson(params);
    // regionId is not a params field; it is inserted into the body by hand from the proposal's
    // address.
    body.insert(u"regionId"_s, group->address->regionId.json());
    // The second line keeps bargain 0 and the blank rule text "  " exactly as the proposal sent
    // them.
    const QJsonObject expected =
             object(R"({"regionId":310115,"products":[)"
                    R"({"productId":60231,"discountPrice":89.9,"amount":2,"integralGivingRule":2,"bargain":20,)"
                    R"("cartId":null,"integralGivingRuleDetail":"每满100送10积分","productType":1,)"
                    R"("introduction":"当季新米，真空包装","httpImageUrl":"https://img.example.cn/product/60231.jpg",)"
                    R"("productName":"五常稻花香大米 5kg","price":128},)"
                    R"({"productId":60245,"discountPrice":29.9,"amount":1,"integralGivingRule":0,"bargain":0,)"
                    R"("cartId":null,"integralGivingRuleDetail":"  ","productType":1,"introduction":null,)"
                    R"("httpImageUrl":"https://img.example.cn/product/60245.jpg","productName":"东北黑木耳 250g",)"
                    R"("price":36}]})");
    QP_COMPARE_JSON(body, expected);
    // The price the proposal gave is sent as it is, not narrowed.
    QP_COMPARE_JSON(wire(body), expected);
}

void TestModelsOrderParams::orderCreation() {
    const QpModelRef<QpModelOrderGroup> group = proposal();
    QpProductOrderCreateParams params;
    params.products.clear();
    for (const QpModelProduct& line : group->orderProducts)
        params.products.append(QpProductOrderApplyParamsItemRequestOrderInfo::creationLine(line));
    const QJsonObject orderInfo = QpModelMapper::toJson(params);
    // For the same lines as postage: the two-unit first line sends bargain 40 where postage sent
    // 20, the second sends bargain null and rule "" instead of 0 and "  ", and both carry their
    // cartIds 9001 and 9002.
    QP_COMPARE_JSON(orderInfo,
             object(R"({"products":[)"
                    R"({"productId":60231,"discountPrice":89.9,"amount":2,"integralGivingRule":2,"bargain":40,)"
                    R"("cartId":9001,"integralGivingRuleDetail":"每满100送10积分","productType":1,)"
                    R"("introduction":"当季新米，真空包装","httpImageUrl":"https://img.example.cn/product/60231.jpg",)"
                    R"("productName":"五常稻花香大米 5kg","price":128},)"
                    R"({"productId":60245,"discountPrice":29.9,"amount":1,"integralGivingRule":0,"bargain":null,)"
                    R"("cartId":9002,"integralGivingRuleDetail":"","productType":1,"introduction":null,)"
                    R"("httpImageUrl":"https://img.example.cn/product/60245.jpg","productName":"东北黑木耳 250g",)"
                    R"("price":36}]})"));

    // Missing, empty and blank rule texts all go out as "", any other text as it is.
    const struct {
        QJsonValue detail;
        QJsonValue sent;
    } rules[] = {
        {QJsonValue(QJsonValue::Undefined), QJsonValue(u""_s)},
        {QJsonValue(QJsonValue::Null), QJsonValue(u""_s)},
        {QJsonValue(u""_s), QJsonValue(u""_s)},
        {QJsonValue(u" \n\t "_s), QJsonValue(u""_s)},
        {QJsonValue(u" 送积分 "_s), QJsonValue(u" 送积分 "_s)},
    };
    // Each case uses an otherwise empty product, and the creation line still writes all twelve
    // keys.
    for (const auto& rule : rules) {
        QpModelProduct line;
        line.integralGivingRuleDetail = QpText(rule.detail);
        const QJsonObject written =
            QpModelMapper::toJson(QpProductOrderApplyParamsItemRequestOrderInfo::creationLine(line));
        // QpText keeps the undefined and null inputs apart, yet both must come out as "".
        QCOMPARE(written.value(u"integralGivingRuleDetail"), rule.sent);
        QCOMPARE(written.size(), 12);
    }
}

// No widgets are used, so a GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestModelsOrderParams)
#include "tst_models_order_params.moc"
