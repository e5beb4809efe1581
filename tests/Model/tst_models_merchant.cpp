/*
 * Checks how the merchant list, favourites, merchants by recharge, merchant detail, cards,
 * agreements and member info classes map from JSON, mostly through map<T> (a body wrapped in a
 * status-200 head) or through fixtures. The tests pin down which failures drop what. A null in a
 * boolean flag, or a non-number in a typed field such as cardType or discountType, drops the
 * smallest enclosing model: an entry's merchant, a card, a discount or the whole page. A null in
 * other fields only clears that field. Key path tables are checked for renamed keys, and the last
 * test checks registry lookups for every class named here.
 */
#include "QpMerchantList.h"
#include "QpModelFavoriteMerchantList.h"
#include "QpModelMapper.h"
#include "QpModelMemberInfo.h"
#include "QpModelMerchantDetail.h"
#include "QpModelMerchantDiscount.h"
#include "QpModelMerchantListByRecharge.h"
#include "QpModelRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include "tst_models_fixture.h"

using namespace Qt::StringLiterals;

using namespace QpModelsTest;

class TestModelsMerchant : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void merchantList();
    void merchantRecordTable();
    void merchantListShapes_data();
    void merchantListShapes();
    void merchantWithNullFlagIsEmpty_data();
    void merchantWithNullFlagIsEmpty();
    void favouriteMerchants();
    void merchantsByRecharge();
    void merchantDetail();
    void merchantDetailEdges();
    void cardsAndAgreements();
    void cardKinds_data();
    void cardKinds();
    void discountKind_data();
    void discountKind();
    void memberInfo();
    void registryKnowsTheClasses();
};

void TestModelsMerchant::merchantList() {
    const QpModelRef<QpMerchantList> page = QpModelMapper::fromJson<QpMerchantList>(fixture("merchant_list.json"));
    QVERIFY(page.has());
    QVERIFY(page->hasMore);
    QCOMPARE(page->list.size(), 3);

    // The first entry of the fixture is checked field by field; merchant is a reference that is
    // dereferenced here and is expected to hold a model.
    const QpMerchantModle& merchant = *page->list.at(0).merchant;
    QCOMPARE(merchant.ctime.toString(), u"2016-03-18 14:22:05");
    QCOMPARE(merchant.delFlag.toInt(), 0);
    // A delFlag of 0 is still a value: has() is true, so zero is not treated as absence.
    QVERIFY(merchant.delFlag.has());
    // "description" is read into mdescription; the key "mdescription" is ignored.
    QCOMPARE(merchant.mdescription.toString(), u"百年老字号，主营江南点心与本帮菜。");
    QCOMPARE(merchant.displayScope.toInt(), 1);
    QCOMPARE(merchant.exUrl.toString(), u"https://shop.example.cn/m/8801");
    QVERIFY(merchant.existStore);
    QCOMPARE(merchant.forwardButtonValue.toString(), u"进入官方商城");
    QCOMPARE(merchant.fullName.toString(), u"上海老城隍庙餐饮有限公司");
    QCOMPARE(merchant.icon.toString(), u"http://img.example.cn/merchant/8801/icon.png");
    QVERIFY(merchant.isExternalForward);
    QCOMPARE(merchant.isRecommend.toInt(), 1);
    QCOMPARE(merchant.label.toString(), u"美食");
    QCOMPARE(merchant.logo.toString(), u"merchant/8801/logo.png");
    QCOMPARE(merchant.logoUrl.toString(), u"http://img.example.cn/merchant/8801/logo.png");
    QCOMPARE(merchant.merchantId.toLongLong(), 8801);
    QCOMPARE(merchant.merchantTypeId.toInt(), 12);
    QCOMPARE(merchant.name.toString(), u"老城隍庙点心");
    QVERIFY(!merchant.onlinePayType);
    QCOMPARE(merchant.orderSyncPullUrl.toString(), u"https://shop.example.cn/m/8801/orders");
    QCOMPARE(merchant.phoneNo.toString(), u"021-63550000");
    QCOMPARE(merchant.recommendLevel.toInt(), 5);
    QCOMPARE(merchant.regionId.toInt(), 2);
    QCOMPARE(merchant.serviceUrl.toString(), u"https://m.example.cn/service/8801");
    QCOMPARE(merchant.utime.toString(), u"2016-11-30 18:00:00");
    QCOMPARE(merchant.merchantTypeName.toString(), u"餐饮美食");
    QCOMPARE(merchant.distance.toString(), u"1.2km");
    QCOMPARE(merchant.storeCount.toInt(), 6);
    QCOMPARE(merchant.storeCount2.toInt(), 4);
    QCOMPARE(merchant.productCount.toInt(), 38);
    QVERIFY(merchant.hasCompany);
    QVERIFY(!merchant.hasSystem);
    QCOMPARE(merchant.card_name.toString(), u"老城隍庙会员卡");
    QVERIFY(!merchant.isAccountForward);
    QVERIFY(merchant.display);
    QCOMPARE(merchant.shareLink.toString(), u"https://m.example.cn/share/merchant/8801");
    QCOMPARE(merchant.discount->content.toString(), u"会员享9折");
    // discountType is compared with an unsigned literal, so it is a plain unsigned field and not
    // one of the value wrappers that have toInt().
    QCOMPARE(merchant.discount->discountType, 1u);
    QCOMPARE(merchant.discount->memberPrice.toDouble(), 18.5);
    QCOMPARE(merchant.discount->discount.toDouble(), 0.9);
    QCOMPARE(merchant.discount->name.toString(), u"会员折扣");
    QVERIFY(!merchant.disabled);
    QCOMPARE(merchant.httpLogoUrl.toString(), u"https://img.example.cn/merchant/8801/logo.png");
    QCOMPARE(merchant.firstLetter.toString(), u"L");
    QCOMPARE(merchant.pinyin.toString(), u"lchm");
    QCOMPARE(merchant.fullPinyin.toString(), u"laochenghuangmiao");
    // Entries of the list have no head of their own, as with the home-page items.
    QVERIFY(page->list.at(0).head.isNull());

    // The second merchant has a null flag: the entry stays, without a merchant.
    QVERIFY(page->list.value(1).has());
    QVERIFY(page->list.at(1).merchant.isNull());
    // -> on the null merchant must still give a model whose fields read as absent; this line
    // depends on that.
    QVERIFY(page->list.at(1).merchant->name.isAbsent());

    // A count sent as text is kept as text; an empty description stays an empty text.
    const QpMerchantModle& third = *page->list.at(2).merchant;
    QCOMPARE(third.name.toString(), u"星巴克咖啡");
    // storeCount keeps the text form it was sent in (isText()), yet toInt() still reads the number
    // 12 from it.
    QVERIFY(third.storeCount.isText());
    QCOMPARE(third.storeCount.toInt(), 12);
    QVERIFY(third.mdescription.has());
    QCOMPARE(third.mdescription.toString(), QString());
    QVERIFY(third.disabled);
    QVERIFY(third.discount.isNull());
}

void TestModelsMerchant::merchantRecordTable() {
    const QpModelClass& cls = QpMerchantModle::staticModelClass();
    const QHash<QString, QString> table = cls.keyPathTable();
    // Every property but ctime (and the inherited head) is in the table, under its own key but one.
    QCOMPARE(table.size(), 40);
    QVERIFY(!table.contains(u"ctime"_s));
    QVERIFY(!table.contains(u"head"_s));
    QCOMPARE(table.value(u"mdescription"_s), u"description");
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.key() != u"mdescription")
            QCOMPARE(it.value(), it.key());
    }
    QCOMPARE(cls.properties().size(), size_t(42));
    // ctime still has a key path of its own even though the table leaves it out, so the table does
    // not list every property.
    QCOMPARE(cls.property(u"ctime")->keyPath, QLatin1StringView("ctime"));
    int flags = 0;
    for (const QpModelClass::Property& property : cls.properties())
        flags += property.kind() == QpModelKind::Boolean;
    // Eight boolean properties: the same eight flags that merchantWithNullFlagIsEmpty_data goes
    // through.
    QCOMPARE(flags, 8);
}

// Each row: the body of a merchant-list answer; whether it maps; whether `list` is there; its size.
void TestModelsMerchant::merchantListShapes_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<bool>("hasList");
    QTest::addColumn<int>("size");

    // An object without "list" still maps; the list is absent and its size reads 0.
    QTest::newRow("merchants without list") << QByteArray(R"({"merchants":{"hasMore":false}})") << true << false << 0;
    // A null hasMore fails the whole page, even though the list itself is valid.
    QTest::newRow("null hasMore") << QByteArray(R"({"merchants":{"hasMore":null,"list":[]}})") << false << false << 0;
    QTest::newRow("merchants null") << QByteArray(R"({"merchants":null})") << false << false << 0;
    // With no merchants key, nothing is read, yet the answer still maps.
    QTest::newRow("no merchants") << QByteArray(R"({})") << true << false << 0;
    QTest::newRow("empty page") << QByteArray(R"({"merchants":{"hasMore":false,"list":[]}})") << true << true << 0;
    // Four array elements give three entries, so exactly one of the null, the string and the empty
    // object is dropped, and the others are kept.
    QTest::newRow("entries of every form")
        << QByteArray(R"({"merchants":{"hasMore":false,"list":[{"merchantBean":{"name":"甲"}},null,"x",{}]}})") << true
        << true << 3;
}

void TestModelsMerchant::merchantListShapes() {
    QFETCH(QByteArray, body);
    QFETCH(bool, mapped);
    QFETCH(bool, hasList);
    QFETCH(int, size);
    const QpModelRef<QpMerchantList> page = map<QpMerchantList>(body);
    QCOMPARE(page.has(), mapped);
    // When the page did not map, there is no list to inspect.
    if (!mapped)
        return;
    QCOMPARE(page->list.has(), hasList);
    QCOMPARE(page->list.size(), size);
}

void TestModelsMerchant::merchantWithNullFlagIsEmpty_data() {
    QTest::addColumn<QByteArray>("flag");
    // The eight boolean properties of the merchant, one row each.
    for (const char* flag : {"existStore", "isExternalForward", "onlinePayType", "hasCompany", "hasSystem",
                             "isAccountForward", "display", "disabled"})
        QTest::newRow(flag) << QByteArray(flag);
}

void TestModelsMerchant::merchantWithNullFlagIsEmpty() {
    QFETCH(QByteArray, flag);
    // The first merchant has the row's flag set to null; the second has a null storeCount.
    const QpModelRef<QpMerchantList> page = map<QpMerchantList>(
        R"({"merchants":{"hasMore":true,"list":[{"merchantBean":{"name":"甲",")" + flag +
        R"(":null}},{"merchantBean":{"name":"乙","storeCount":null}}]}})");
    QVERIFY(page.has());
    QCOMPARE(page->list.size(), 2);
    // The null flag drops the merchant but keeps its entry, so the list still has two entries.
    QVERIFY(page->list.at(0).merchant.isNull());
    // A null count only clears the count.
    QCOMPARE(page->list.at(1).merchant->name.toString(), u"乙");
    QVERIFY(page->list.at(1).merchant->storeCount.isAbsent());
}

void TestModelsMerchant::favouriteMerchants() {
    const QpModelRef<QpModelFavoriteMerchantList> favourites = map<QpModelFavoriteMerchantList>(
        R"({"hasMore":false,"list":[{"merchantBean":{"merchantId":8801,"name":"老城隍庙点心","storeCount2":4,)"
        R"("disabled":true}}]})");
    QVERIFY(favourites.has());
    QVERIFY(!favourites->hasMore);
    QCOMPARE(favourites->list.size(), 1);
    QCOMPARE(favourites->list.at(0).merchant->name.toString(), u"老城隍庙点心");
    QCOMPARE(favourites->list.at(0).merchant->storeCount2.toInt(), 4);
    QVERIFY(favourites->list.at(0).merchant->disabled);
    // Shaped like the list by city: nothing is read.
    const QpModelRef<QpModelFavoriteMerchantList> other =
        map<QpModelFavoriteMerchantList>(R"({"merchants":{"hasMore":true,"list":[{}]}})");
    QVERIFY(other.has());
    QVERIFY(other->list.isAbsent());
    // With no hasMore key it reads false.
    QVERIFY(!other->hasMore);
    // A null hasMore fails the whole answer, as for the merchant list by city.
    QVERIFY(map<QpModelFavoriteMerchantList>(R"({"hasMore":null})").isNull());
}

// One answer carries two lists, list and recentList, which are mapped separately.
void TestModelsMerchant::merchantsByRecharge() {
    const QpModelRef<QpModelMerchantListByRecharge> page =
        QpModelMapper::fromJson<QpModelMerchantListByRecharge>(fixture("merchants_by_recharge.json"));
    QVERIFY(page.has());
    QVERIFY(!page->hasMore);
    QCOMPARE(page->list.size(), 2);
    QCOMPARE(page->list.at(0).name.toString(), u"老城隍庙点心");
    QCOMPARE(page->list.at(1).firstLetter.toString(), u"B");
    QCOMPARE(page->recentList.size(), 1);
    QCOMPARE(page->recentList.at(0).merchantId.toInt(), 8804);
    QCOMPARE(page->recentList.at(0).name.toString(), u"百联超市");
}

void TestModelsMerchant::merchantDetail() {
    const QpModelRef<QpModelMerchantDetail> detail =
        QpModelMapper::fromJson<QpModelMerchantDetail>(fixture("merchant_detail.json"));
    QVERIFY(detail.has());
    QCOMPARE(detail->merchant->merchantId.toInt(), 8801);
    QCOMPARE(detail->merchant->mdescription.toString(), u"百年老字号，主营江南点心与本帮菜。");
    QVERIFY(detail->merchant->isExternalForward);
    QCOMPARE(detail->merchant->orderSyncPullUrl.toString(), u"https://shop.example.cn/m/8801/orders");
    QCOMPARE(detail->merchant->productCount.toInt(), 38);
    QVERIFY(detail->display);
    QCOMPARE(detail->shareLink.toString(), u"https://m.example.cn/share/merchant/8801");
    QVERIFY(detail->favorited);
    QCOMPARE(detail->discount->content.toString(), u"会员享9折");
    // The page-level discount has no memberPrice, unlike the discount inside the merchant in the
    // list test.
    QVERIFY(detail->discount->memberPrice.isAbsent());
    QCOMPARE(detail->merchantVoucher->walletItem->money.toDouble(), 150.5);
    QCOMPARE(detail->merchantVoucher->walletItem->status.toInt(), 1);
    QCOMPARE(detail->merchantVoucher->merchantName.toString(), u"老城隍庙点心");
    QCOMPARE(detail->merchantVoucher->prompt.toString(), u"本券仅限老城隍庙点心各门店使用");
    // The voucher's merchantId is read back as the text "8801".
    QCOMPARE(detail->merchantVoucher->merchantId.toString(), u"8801");
    QVERIFY(detail->isVoucherRecharge);
}

void TestModelsMerchant::merchantDetailEdges() {
    const QpModelRef<QpModelMerchantDetail> noVoucher =
        map<QpModelMerchantDetail>(R"({"merchant":{"name":"甲"},"display":true,"favorited":false})");
    QVERIFY(noVoucher.has());
    // With no voucher key the reference is null, yet the chained reads below it still give absent
    // values.
    QVERIFY(noVoucher->merchantVoucher.isNull());
    QVERIFY(noVoucher->merchantVoucher->walletItem->money.isAbsent());
    QCOMPARE(noVoucher->merchant->name.toString(), u"甲");
    // A missing isVoucherRecharge reads false.
    QVERIFY(!noVoucher->isVoucherRecharge);

    // A null display or favorited at page level fails the whole page.
    QVERIFY(map<QpModelMerchantDetail>(R"({"display":null})").isNull());
    QVERIFY(map<QpModelMerchantDetail>(R"({"favorited":null})").isNull());
    // A merchant that fails alone leaves the rest of the page.
    const QpModelRef<QpModelMerchantDetail> lostMerchant =
        map<QpModelMerchantDetail>(R"({"merchant":{"display":null},"shareLink":"s"})");
    QVERIFY(lostMerchant.has());
    QVERIFY(lostMerchant->merchant.isNull());
    QCOMPARE(lostMerchant->shareLink.toString(), u"s");
}

void TestModelsMerchant::cardsAndAgreements() {
    const QpModelRef<QpModelMerchantDiscount> answer =
        QpModelMapper::fromJson<QpModelMerchantDiscount>(fixture("cards_by_store.json"));
    QVERIFY(answer.has());
    // The card whose cardType is the text "2" is dropped.
    QCOMPARE(answer->cards.size(), 2);
    const QpModelMerchantMerberCard& gold = answer->cards.at(0);
    QCOMPARE(gold.memberCardId.toInt(), 501);
    QCOMPARE(gold.memberId.toInt(), 77001);
    QCOMPARE(gold.name.toString(), u"金卡会员");
    QCOMPARE(gold.desc.toString(), u"持卡消费享8.8折，生日当月双倍积分。");
    // cardType is a plain unsigned field and cardStatus a plain int, so both are compared without
    // a conversion call.
    QCOMPARE(gold.cardType, 2u);
    QCOMPARE(gold.memberNo.toString(), u"6200880100123456");
    QCOMPARE(gold.expireTime.toString(), u"2018-06-30");
    QVERIFY(gold.valid);
    QCOMPARE(gold.cardStatus, 1);
    QCOMPARE(gold.cardLimit.toString(), u"不限");
    QCOMPARE(gold.applyBindId.toInt(), 3301);
    QCOMPARE(gold.cardUrl.toString(), u"http://img.example.cn/card/501.png");
    QCOMPARE(gold.card_name.toString(), u"老城隍庙金卡");
    QCOMPARE(gold.cardIconUrl.toString(), u"http://img.example.cn/card/501-icon.png");
    QCOMPARE(gold.discount.toDouble(), 0.88);
    QCOMPARE(answer->cards.at(1).memberCardId.toInt(), 503);
    QCOMPARE(answer->cards.at(1).cardType, 1u);
    QCOMPARE(answer->cards.at(1).cardStatus, 0);
    // A card without a description keeps desc absent rather than empty.
    QVERIFY(answer->cards.at(1).desc.isAbsent());

    // The agreement with a null agreementType is dropped.
    QCOMPARE(answer->agreements.size(), 1);
    const QpModelMerchantAgreement& agreement = answer->agreements.at(0);
    QCOMPARE(agreement.agreementId.toInt(), 9001);
    QCOMPARE(agreement.name.toString(), u"企业协议折扣");
    QCOMPARE(agreement.agreementType, 1u);
    QCOMPARE(agreement.content.toString(), u"员工凭卡享9.5折");
    QCOMPARE(agreement.discount.toDouble(), 0.95);

    // The table shows which properties are read under a different key: desc, cardStatus and
    // card_name.
    const QHash<QString, QString> table = QpModelMerchantMerberCard::staticModelClass().keyPathTable();
    QCOMPARE(table.value(u"desc"_s), u"description");
    QCOMPARE(table.value(u"cardStatus"_s), u"status");
    QCOMPARE(table.value(u"card_name"_s), u"cardName");
    // 15 entries, one for each property that appears in the table.
    QCOMPARE(table.size(), 15);
}

// Each row: the JSON of cardType, valid and status of one card; whether it is kept; its cardType.
void TestModelsMerchant::cardKinds_data() {
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<quint64>("cardType");
    QTest::addColumn<int>("cardStatus");

    QTest::newRow("number 2") << QByteArray(R"("cardType":2)") << true << quint64(2) << 0;
    // The text "2" drops the card, while a text status such as "-1" is kept and read as -1;
    // cardType accepts only numbers and booleans.
    QTest::newRow("text 2") << QByteArray(R"("cardType":"2")") << false << quint64(0) << 0;
    QTest::newRow("null type") << QByteArray(R"("cardType":null)") << false << quint64(0) << 0;
    // A boolean true is kept and reads as cardType 1.
    QTest::newRow("boolean type") << QByteArray(R"("cardType":true)") << true << quint64(1) << 0;
    // A null valid drops the card, as a null flag drops a merchant.
    QTest::newRow("null valid") << QByteArray(R"("cardType":1,"valid":null)") << false << quint64(0) << 0;
    QTest::newRow("status as text") << QByteArray(R"("cardType":1,"status":"-1")") << true << quint64(1) << -1;
    // A null status drops the card even though a text status is accepted.
    QTest::newRow("null status") << QByteArray(R"("cardType":1,"status":null)") << false << quint64(0) << 0;
}

void TestModelsMerchant::cardKinds() {
    QFETCH(QByteArray, fields);
    QFETCH(bool, kept);
    QFETCH(quint64, cardType);
    QFETCH(int, cardStatus);
    const QpModelRef<QpModelMerchantDiscount> answer =
        map<QpModelMerchantDiscount>(R"({"cards":[{"memberCardId":1,)" + fields + R"(},{"memberCardId":2}]})");
    QVERIFY(answer.has());
    QCOMPARE(answer->cards.size(), kept ? 2 : 1);
    QCOMPARE(answer->cards.last().memberCardId.toInt(), 2);
    if (kept) {
        QCOMPARE(answer->cards.at(0).cardType, cardType);
        QCOMPARE(answer->cards.at(0).cardStatus, cardStatus);
    }
}

// A discount whose discountType is a text is lost; the merchant keeps going without it.
void TestModelsMerchant::discountKind_data() {
    QTest::addColumn<QByteArray>("discountType");
    QTest::addColumn<bool>("kept");
    QTest::newRow("number") << QByteArray("3") << true;
    QTest::newRow("text") << QByteArray(R"("3")") << false;
    QTest::newRow("null") << QByteArray("null") << false;
}

void TestModelsMerchant::discountKind() {
    QFETCH(QByteArray, discountType);
    QFETCH(bool, kept);
    // The same discountType goes into both the merchant's discount and the page's discount, so
    // both are expected to behave alike.
    const QpModelRef<QpModelMerchantDetail> detail = map<QpModelMerchantDetail>(
        R"({"merchant":{"name":"甲","discount":{"name":"会员价","discountType":)" + discountType +
        R"(}},"discount":{"discountType":)" + discountType + "}}");
    QVERIFY(detail.has());
    QCOMPARE(detail->merchant->name.toString(), u"甲");
    // The merchant itself is kept even when its discount is dropped.
    QCOMPARE(detail->merchant->discount.has(), kept);
    QCOMPARE(detail->discount.has(), kept);
    if (kept)
        QCOMPARE(detail->merchant->discount->discountType, 3u);
}

void TestModelsMerchant::memberInfo() {
    // The object is passed without a head/body wrapper, and the answer still maps.
    const QpModelRef<QpModelMemberInfo> member = QpModelMapper::fromJson<QpModelMemberInfo>(
        object(R"({"memberCardId":501,"memberId":77001,"memberNo":"6200880100123456","memberName":"李小明"})"));
    QVERIFY(member.has());
    QCOMPARE(member->memberCardId.toInt(), 501);
    QCOMPARE(member->memberId.toInt(), 77001);
    QCOMPARE(member->memberNo.toString(), u"6200880100123456");
    QCOMPARE(member->memberName.toString(), u"李小明");
}

void TestModelsMerchant::registryKnowsTheClasses() {
    // Eleven classes, each checked for validity and for the same pointer coming back from the
    // registry.
    for (const QpModelClass* cls :
         {&QpMerchantModle::staticModelClass(), &QpMerchantModleItem::staticModelClass(),
          &QpMerchantList::staticModelClass(), &QpModelFavoriteMerchantList::staticModelClass(),
          &QpModelMerchantListByRecharge::staticModelClass(), &QpModelMerchantDetail::staticModelClass(),
          &QpModelDiscount::staticModelClass(), &QpModelMerchantDiscount::staticModelClass(),
          &QpModelMerchantMerberCard::staticModelClass(), &QpModelMerchantAgreement::staticModelClass(),
          &QpModelMemberInfo::staticModelClass()}) {
        QVERIFY2(cls->isValid(), qPrintable(cls->name()));
        QCOMPARE(QpModelRegistry::classNamed(cls->name()), cls);
    }
}

// Runs the slots without a GUI application. The .moc include is required for the Q_OBJECT class
// declared in this file.
QTEST_GUILESS_MAIN(TestModelsMerchant)
#include "tst_models_merchant.moc"
