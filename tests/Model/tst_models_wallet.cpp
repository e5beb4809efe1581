/*
 * Qt Test cases check the wallet answers: balances, personal points, points records with their
 * type texts, wallet change history, company and merchant vouchers, and the registration of these
 * model classes. Each test maps a fixture or an inline body given to map<>(). It then checks the
 * converted values, which nulls fail a single record or the whole page, and which fields keep the
 * JSON type they were sent with. strIgcgType() derives a text from igcgType and is not a mapped
 * property. The tests also cover writing back to JSON through QpModelMapper::toJson and reading
 * through value().
 */
#include "QpModelCompanyVoucherList.h"
#include "QpModelCompanyVoucherStat.h"
#include "QpModelMapper.h"
#include "QpModelMerchantVoucherList.h"
#include "QpModelMyWallet.h"
#include "QpModelPersonalWelfare.h"
#include "QpModelRegistry.h"
#include "QpModelWalletChange.h"
#include "QpModelWelfareRecordList.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include "tst_models_fixture.h"

using namespace Qt::StringLiterals;

using namespace QpModelsTest;

class TestModelsWallet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wallet();
    void personalWelfare();
    void pointsRecords();
    void pointsRecordTypeTexts_data();
    void pointsRecordTypeTexts();
    void pointsRecordWithNullInteger_data();
    void pointsRecordWithNullInteger();
    void typeTextIsNoPropertyKey();
    void changeHistory();
    void companyVoucherStat();
    void companyVouchers();
    void merchantVouchers();
    void merchantVoucherIdKeepsItsForm();
    void itemsHaveTheEnvelopeTable();
    void registryKnowsTheClasses();
};

// Maps the wallet fixture and checks the five amounts and the envelope head.
void TestModelsWallet::wallet() {
    const QpModelRef<QpModelMyWallet> wallet = QpModelMapper::fromJson<QpModelMyWallet>(fixture("wallet.json"));
    QVERIFY(wallet.has());
    QCOMPARE(wallet->total.toDouble(), 1288.6);
    QCOMPARE(wallet->integral.toDouble(), 530.25);
    QCOMPARE(wallet->companyVoucher.toDouble(), 600.0);
    QCOMPARE(wallet->merchantVoucher.toDouble(), 158.35);
    QCOMPARE(wallet->welfareTotal.toDouble(), 1130.25);
    QCOMPARE(wallet->head->id.toString(), u"getWallet");

    // A null total does not fail the wallet; the boxed value just stays absent, unlike a null
    // plain integer or boolean elsewhere.
    const QpModelRef<QpModelMyWallet> empty = map<QpModelMyWallet>(R"({"total":null})");
    QVERIFY(empty.has());
    QVERIFY(empty->total.isAbsent());
}

void TestModelsWallet::personalWelfare() {
    const QpModelRef<QpModelPersonalWelfare> welfare =
        map<QpModelPersonalWelfare>(R"({"integral":{"igatBalance":530.25,"igatFreeze":20,"igatUsable":510.25}})");
    QVERIFY(welfare.has());
    QCOMPARE(welfare->igatBalance.toDouble(), 530.25);
    QCOMPARE(welfare->igatFreeze.toDouble(), 20.0);
    QCOMPARE(welfare->igatUsable.toDouble(), 510.25);
    // "integral" as a number cannot be looked into.
    QVERIFY(map<QpModelPersonalWelfare>(R"({"integral":530.25})").isNull());
}

// Maps the points record fixture and checks amounts, direction, type code and the type text, sent
// and computed.
void TestModelsWallet::pointsRecords() {
    const QpModelRef<QpModelWelfareRecordList> records =
        QpModelMapper::fromJson<QpModelWelfareRecordList>(fixture("integral_record_list.json"));
    QVERIFY(records.has());
    QVERIFY(!records->hasMore);
    QCOMPARE(records->list.size(), 4);

    const QpModelWelfareRecordItem& order = records->list.at(0);
    QCOMPARE(order.igcgTime.toString(), u"2016-12-01 12:05:33");
    // Hundredths of a yuan: 12.50 going out.
    QCOMPARE(order.igcgIntegral, 1250);
    QCOMPARE(order.igcgInout, 0);
    // igcgType is a plain integer, and strIgcgType() turns it into a text (see
    // pointsRecordTypeTexts).
    QCOMPARE(order.igcgType, 52);
    QCOMPARE(order.igcgDescribe.toString(), u"订单20161201001消费");
    // Here the sent igcgTypeStr and the computed strIgcgType() agree.
    QCOMPARE(order.igcgTypeStr.toString(), u"订单消费");
    QCOMPARE(order.strIgcgType(), u"订单消费");

    // 50000 hundredths is 500.00, with igcgInout 1.
    QCOMPARE(records->list.at(1).igcgIntegral, 50000);
    QCOMPARE(records->list.at(1).igcgInout, 1);
    QCOMPARE(records->list.at(1).strIgcgType(), u"企业福利");
    // A direction sent as text is read as its number; a null type text leaves it empty.
    QCOMPARE(records->list.at(2).igcgInout, 1);
    // strIgcgType() does not depend on igcgTypeStr: with that text absent it still derives a text
    // from the type code.
    QVERIFY(records->list.at(2).igcgTypeStr.isAbsent());
    QCOMPARE(records->list.at(2).strIgcgType(), u"定金退还");
    // A direction of -1 is kept as sent.
    QCOMPARE(records->list.at(3).igcgInout, -1);
    QCOMPARE(records->list.at(3).strIgcgType(), u"公益捐赠");
}

// One row is added for each known type code with its text. Then codes in the gaps and outside the
// range, 0 and -1 among them, must give the fallback text. Some texts repeat under two codes, such
// as 27 and 57.
void TestModelsWallet::pointsRecordTypeTexts_data() {
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("text");

    const QList<QPair<qint64, QString>> table = {
        {1, u"订单冻结"_s},   {2, u"兑现冻结"_s},   {3, u"注销冻结"_s},   {4, u"定金支付"_s},
        {20, u"个人充值"_s},  {21, u"申购积分"_s},  {22, u"订单销售"_s},  {23, u"回收积分"_s},
        {24, u"企业福利"_s},  {25, u"注销回收"_s},  {26, u"订单退款"_s},  {27, u"定金退还"_s},
        {28, u"定金回收"_s},  {29, u"积分赠送"_s},  {30, u"积分转送"_s},  {33, u"购买积分"_s},
        {50, u"出售积分"_s},  {51, u"发放积分"_s},  {52, u"订单消费"_s},  {53, u"积分兑现"_s},
        {54, u"积分分配"_s},  {55, u"账户注销"_s},  {56, u"订单退款(商户)"_s}, {57, u"定金退还"_s},
        {58, u"定金回收"_s},  {59, u"积分赠送"_s},  {60, u"积分转送"_s},  {64, u"会员卡充值"_s},
        {65, u"公益捐赠"_s},  {68, u"福利撤销"_s},  {69, u"话费充值"_s},
    };
    // addRow names each row after its code, for example "52" or "other 31".
    for (const auto& [code, text] : table)
        QTest::addRow("%lld", code) << code << text;
    for (qint64 other : {0, 5, 19, 31, 32, 34, 49, 61, 63, 66, 67, 70, -1, 100})
        QTest::addRow("other %lld", other) << other << u"其他"_s;
}

void TestModelsWallet::pointsRecordTypeTexts() {
    QFETCH(qint64, code);
    QFETCH(QString, text);
    // Builds a page with one record that carries only igcgType. Code 52 gives
    // {"integralRecords":{"hasMore":false,"list":[{"igcgType":52}]}}.
    const QpModelRef<QpModelWelfareRecordList> records = map<QpModelWelfareRecordList>(
        R"({"integralRecords":{"hasMore":false,"list":[{"igcgType":)" + QByteArray::number(code) + "}]}}");
    QVERIFY(records.has());
    QCOMPARE(records->list.at(0).igcgType, code);
    QCOMPARE(records->list.at(0).strIgcgType(), text);
}

// A null in one of the integers loses that record; the others of the page stay, in order.
void TestModelsWallet::pointsRecordWithNullInteger_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("igcgIntegral") << QByteArray("igcgIntegral");
    QTest::newRow("igcgType") << QByteArray("igcgType");
    QTest::newRow("igcgInout") << QByteArray("igcgInout");
}

void TestModelsWallet::pointsRecordWithNullInteger() {
    QFETCH(QByteArray, field);
    // The middle record sets the row's field to null, for example
    // {"igcgTime":"b","igcgType":null}. That record is dropped rather than kept as a null entry,
    // so the list shrinks from three to two with a and c in order.
    const QpModelRef<QpModelWelfareRecordList> records = map<QpModelWelfareRecordList>(
        R"({"integralRecords":{"hasMore":false,"list":[{"igcgTime":"a"},{"igcgTime":"b",")" + field +
        R"(":null},{"igcgTime":"c"}]}})");
    QVERIFY(records.has());
    QCOMPARE(records->list.size(), 2);
    QCOMPARE(records->list.at(0).igcgTime.toString(), u"a");
    QCOMPARE(records->list.at(1).igcgTime.toString(), u"c");
    // A null hasMore still fails the whole page.
    QVERIFY(map<QpModelWelfareRecordList>(R"({"integralRecords":{"hasMore":null}})").isNull());
}

// strIgcgType is a method, not a property. It is missing from the class, so it is not among the
// six properties or table entries. A JSON key of that name is ignored on input and is never
// written by toJson.
void TestModelsWallet::typeTextIsNoPropertyKey() {
    const QpModelClass& cls = QpModelWelfareRecordItem::staticModelClass();
    QVERIFY(!cls.property(u"strIgcgType"));
    QCOMPARE(cls.properties().size(), size_t(6));
    QCOMPARE(cls.keyPathTable().size(), 6);
    const QpModelRef<QpModelWelfareRecordItem> item =
        QpModelMapper::fromJson<QpModelWelfareRecordItem>(object(R"({"igcgType":24,"strIgcgType":"x"})"));
    QVERIFY(item.has());
    // The text comes from igcgType 24, not from the "x" that was sent.
    QCOMPARE(item->strIgcgType(), u"企业福利");
    QVERIFY(!QpModelMapper::toJson(*item).contains(u"strIgcgType"));
}

// Maps the wallet change fixture and checks one item field by field, then the sign and presence of
// inoutMoney.
void TestModelsWallet::changeHistory() {
    const QpModelRef<QpModelWalletChange> changes =
        QpModelMapper::fromJson<QpModelWalletChange>(fixture("wallet_change_list.json"));
    QVERIFY(changes.has());
    QVERIFY(changes->hasMore);
    QCOMPARE(changes->list.size(), 3);
    const QpWalletChangeItem& spent = changes->list.at(0);
    QCOMPARE(spent.voucherName.toString(), u"年终福利卡");
    QCOMPARE(spent.voucherId.toString(), u"CV201612001");
    QCOMPARE(spent.issuerName.toString(), u"上海某某科技有限公司");
    QCOMPARE(spent.typeStr.toString(), u"消费");
    // inoutMoney keeps its sign: negative for the first item and positive for the second.
    QCOMPARE(spent.inoutMoney.toDouble(), -20.0);
    QCOMPARE(spent.ctime.toString(), u"2016-12-01 12:05:33");
    QCOMPARE(spent.des.toString(), u"老城隍庙点心（豫园店）消费");
    QCOMPARE(changes->list.at(1).inoutMoney.toDouble(), 20.0);
    // A zero that was sent is present, not absent.
    QVERIFY(changes->list.at(2).inoutMoney.has());
    QCOMPARE(changes->list.at(2).inoutMoney.toDouble(), 0.0);
    // des is read from the JSON key description.
    QCOMPARE(QpWalletChangeItem::staticModelClass().keyPathTable().value(u"des"_s), u"description");
}

// unableCount of 0 is present, so has() is true; zero is not treated as missing.
void TestModelsWallet::companyVoucherStat() {
    const QpModelRef<QpModelCompanyVoucherStat> stat = map<QpModelCompanyVoucherStat>(R"({"usableCount":3,"unableCount":0})");
    QVERIFY(stat.has());
    QCOMPARE(stat->usableCount.toInt(), 3);
    QVERIFY(stat->unableCount.has());
    QCOMPARE(stat->unableCount.toInt(), 0);
}

// Maps the company vouchers: each card splits into a walletItem with amount, dates and status, and
// a companyVoucher with its own fields and merchants.
void TestModelsWallet::companyVouchers() {
    const QpModelRef<QpModelCompanyVoucherList> cards =
        QpModelMapper::fromJson<QpModelCompanyVoucherList>(fixture("company_voucher_list.json"));
    QVERIFY(cards.has());
    QVERIFY(!cards->hasMore);
    QCOMPARE(cards->list.size(), 2);

    const QpModelCompanyVoucherItem& usable = cards->list.at(0);
    QCOMPARE(usable.walletItem->money.toDouble(), 600.0);
    QCOMPARE(usable.walletItem->startTimeStr.toString(), u"2016-12-01");
    QCOMPARE(usable.walletItem->endTimeStr.toString(), u"2017-03-31");
    QCOMPARE(usable.walletItem->status.toInt(), 1);
    const QpModelCompanyVoucher& card = *usable.companyVoucher;
    QCOMPARE(card.companyVoucherName.toString(), u"年终福利卡");
    QCOMPARE(card.companyVoucherId.toString(), u"CV201612001");
    QCOMPARE(card.userDescribe.toString(), u"可在指定商户门店消费，不找零、不兑现。");
    QCOMPARE(card.merchantNames.toString(), u"老城隍庙点心、百联超市");
    // For the usable card, pauseDescribe converts to an empty QString.
    QCOMPARE(card.pauseDescribe.toString(), QString());
    QCOMPARE(card.companyName.toString(), u"上海某某科技有限公司");
    QCOMPARE(card.merchants.size(), 2);
    QCOMPARE(card.merchants.at(1).name.toString(), u"百联超市");
    QCOMPARE(card.merchants.at(0).httpLogoUrl.toString(), u"https://img.example.cn/merchant/8801/logo.png");

    const QpModelCompanyVoucherItem& stopped = cards->list.at(1);
    // A state sent as text reads as its number.
    QVERIFY(stopped.walletItem->status.isText());
    QCOMPARE(stopped.walletItem->status.toInt(), 0);
    QCOMPARE(stopped.companyVoucher->pauseDescribe.toString(), u"员工离职，卡券停用");
    // The check trims first, so a name made only of blanks also passes as empty.
    QCOMPARE(stopped.companyVoucher->companyName.toString().trimmed(), QString());
    // The empty merchants array is present but holds no merchants.
    QVERIFY(stopped.companyVoucher->merchants.has());
    QVERIFY(stopped.companyVoucher->merchants.isEmpty());

    // A merchant that fails leaves the card's other merchants.
    const QpModelRef<QpModelCompanyVoucherList> partial = map<QpModelCompanyVoucherList>(
        R"({"hasMore":false,"list":[{"companyVoucher":{"merchants":[{"name":"甲","display":null},{"name":"乙"}]}}]})");
    QVERIFY(partial.has());
    QCOMPARE(partial->list.at(0).companyVoucher->merchants.size(), 1);
    QCOMPARE(partial->list.at(0).companyVoucher->merchants.at(0).name.toString(), u"乙");
    // No walletItem was sent, so the reference is null.
    QVERIFY(partial->list.at(0).walletItem.isNull());
}

// Maps the merchant vouchers: wallet amounts, merchant name, prompt and id.
void TestModelsWallet::merchantVouchers() {
    const QpModelRef<QpModelMerchantVoucherList> vouchers =
        QpModelMapper::fromJson<QpModelMerchantVoucherList>(fixture("merchant_voucher_list.json"));
    QVERIFY(vouchers.has());
    QVERIFY(!vouchers->hasMore);
    QCOMPARE(vouchers->list.size(), 2);
    const QpModelMerchantVoucherItem& voucher = vouchers->list.at(0);
    QCOMPARE(voucher.walletItem->money.toDouble(), 150.5);
    QCOMPARE(voucher.merchantName.toString(), u"老城隍庙点心");
    QCOMPARE(voucher.prompt.toString(), u"本券仅限老城隍庙点心各门店使用");
    // merchantId is compared as text here; merchantVoucherIdKeepsItsForm checks the JSON type
    // behind it.
    QCOMPARE(voucher.merchantId.toString(), u"8801");
    // The status -2 is kept as sent.
    QCOMPARE(vouchers->list.at(1).walletItem->status.toInt(), -2);
    QCOMPARE(vouchers->list.at(1).walletItem->money.toDouble(), 7.85);
}

// In the fixture, the first voucher has merchantId as text and the second as a number. Each form
// survives value() and toJson.
void TestModelsWallet::merchantVoucherIdKeepsItsForm() {
    const QpModelRef<QpModelMerchantVoucherList> vouchers =
        QpModelMapper::fromJson<QpModelMerchantVoucherList>(fixture("merchant_voucher_list.json"));
    const QpModelMerchantVoucherItem& asText = vouchers->list.at(0);
    const QpModelMerchantVoucherItem& asNumber = vouchers->list.at(1);
    QVERIFY(asText.merchantId.isText());
    QVERIFY(asNumber.merchantId.isNumber());
    QCOMPARE(asNumber.merchantId.toString(), u"8804");
    // value() returns the number as a LongLong QVariant.
    QCOMPARE(QpModelMapper::value(asNumber, u"merchantId").typeId(), QMetaType::LongLong);
    // toJson writes back the type that was read: the number 8804 and the text "8801".
    QCOMPARE(QpModelMapper::toJson(asNumber).value(u"merchantId"), QJsonValue(8804));
    QCOMPARE(QpModelMapper::toJson(asText).value(u"merchantId"), QJsonValue(u"8801"_s));

    // The merchant page opens the voucher recharge with an item that holds only the merchant.
    QpModelMerchantVoucherItem opened;
    opened.merchantId = u"8801"_s;
    QVERIFY(opened.walletItem.isNull());
    QVERIFY(opened.walletItem->money.isAbsent());
    QCOMPARE(opened.merchantId.toString(), u"8801");
}

void TestModelsWallet::itemsHaveTheEnvelopeTable() {
    // The item classes read "head" like every answer, and their own fields under plain keys.
    QCOMPARE(QpModelWalletItem::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"head"_s, u"head"_s}, {u"money"_s, u"money"_s},
                                      {u"startTimeStr"_s, u"startTimeStr"_s}, {u"endTimeStr"_s, u"endTimeStr"_s},
                                      {u"status"_s, u"status"_s}}));
    // The records list sits two levels under body.
    QCOMPARE(QpModelWelfareRecordList::staticModelClass().keyPathTable().value(u"list"_s),
             u"body.integralRecords.list");
    // A wallet item given a head maps it as an answer's envelope.
    const QpModelRef<QpModelWalletItem> item =
        QpModelMapper::fromJson<QpModelWalletItem>(object(R"({"money":1,"head":{"status":200}})"));
    QVERIFY(item.has());
    QCOMPARE(item->head->status.toInt(), 200);
}

// Each wallet class must be valid and registered under its own name, and classNamed() must return
// the same object as staticModelClass().
void TestModelsWallet::registryKnowsTheClasses() {
    for (const QpModelClass* cls :
         {&QpModelMyWallet::staticModelClass(), &QpModelPersonalWelfare::staticModelClass(),
          &QpModelWelfareRecordList::staticModelClass(), &QpModelWelfareRecordItem::staticModelClass(),
          &QpModelWalletChange::staticModelClass(), &QpWalletChangeItem::staticModelClass(),
          &QpModelWalletItem::staticModelClass(), &QpModelCompanyVoucherStat::staticModelClass(),
          &QpModelCompanyVoucherList::staticModelClass(), &QpModelMerchantVoucherList::staticModelClass(),
          &QpModelCompanyVoucherItem::staticModelClass(), &QpModelCompanyVoucher::staticModelClass(),
          &QpModelMerchantVoucherItem::staticModelClass()}) {
        QVERIFY2(cls->isValid(), qPrintable(cls->name()));
        QCOMPARE(QpModelRegistry::classNamed(cls->name()), cls);
    }
}

QTEST_GUILESS_MAIN(TestModelsWallet)
#include "tst_models_wallet.moc"
