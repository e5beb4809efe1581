/*
 * Checks mapping of the charity answers: the home page with banners and projects, a project's
 * detail with donation options, the user's own donations and the answer after donating. Cases come
 * from fixture files and from inline bodies passed to map<>(). Table rows pin down which null or
 * text values drop a field, an entry or the whole answer. The final cases check that desc reads
 * from the description key and that the registry returns each class by name.
 */
#include "QpModelCharityDetail.h"
#include "QpModelCharityHome.h"
#include "QpModelCharityMine.h"
#include "QpModelMapper.h"
#include "QpModelPayDonateBack.h"
#include "QpModelRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include "tst_models_fixture.h"

using namespace Qt::StringLiterals;

using namespace QpModelsTest;

class TestModelsCharity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void charityHome();
    void homeEdges_data();
    void homeEdges();
    void charityDetail();
    void detailStatus_data();
    void detailStatus();
    void myDonations();
    void donationAnswer();
    void donationCount_data();
    void donationCount();
    void descriptionKey();
    void registryKnowsTheClasses();
};

void TestModelsCharity::charityHome() {
    const QpModelRef<QpModelCharityHome> home = QpModelMapper::fromJson<QpModelCharityHome>(fixture("charity_home.json"));
    QVERIFY(home.has());
    QVERIFY(!home->hasMore);
    QCOMPARE(home->count, 2);
    QCOMPARE(home->advList.size(), 2);
    QCOMPARE(home->advList.at(0).publicWelfareId.toInt(), 11);
    QCOMPARE(home->advList.at(0).logo.toString(), u"http://img.example.cn/charity/banner11.jpg");
    // A logo of only spaces is kept as sent, not trimmed or dropped.
    QCOMPARE(home->advList.at(1).logo.toString(), u"  ");
    QCOMPARE(home->list.size(), 2);
    const QpModelCharityListItem& project = home->list.at(0);
    QCOMPARE(project.publicWelfareId.toInt(), 11);
    QCOMPARE(project.name.toString(), u"山区儿童营养午餐");
    QCOMPARE(project.desc.toString(), u"为山区小学的孩子们提供营养午餐。");
    QCOMPARE(project.totalAmount.toDouble(), 125800.5);
    QCOMPARE(project.totalUsers.toInt(), 3208);
    QCOMPARE(project.merchantId.toInt(), 9901);
    QCOMPARE(project.merchantName.toString(), u"某某公益基金会");
    QCOMPARE(project.icon.toString(), u"http://img.example.cn/charity/11.jpg");
    // amount and donationTime do not appear in the home fixture, so they stay absent.
    QVERIFY(project.amount.isAbsent());
    QVERIFY(project.donationTime.isAbsent());
    QCOMPARE(home->list.at(1).name.toString(), u"关爱孤寡老人");
}

// Each row: a home body; whether it maps; the count.
void TestModelsCharity::homeEdges_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<qint64>("count");

    QTest::newRow("empty banner") << QByteArray(R"({"hasMore":false,"count":0,"advList":[],"list":[]})") << true
                                  << qint64(0);
    // Numeric text is accepted for count.
    QTest::newRow("count as text") << QByteArray(R"({"count":"12"})") << true << qint64(12);
    // A null count or a null hasMore fails the whole home answer, not just the field.
    QTest::newRow("null count") << QByteArray(R"({"count":null})") << false << qint64(0);
    QTest::newRow("null hasMore") << QByteArray(R"({"hasMore":null})") << false << qint64(0);
    // An empty body still maps, with count reading 0.
    QTest::newRow("no body") << QByteArray("{}") << true << qint64(0);
}

void TestModelsCharity::homeEdges() {
    QFETCH(QByteArray, body);
    QFETCH(bool, mapped);
    QFETCH(qint64, count);
    const QpModelRef<QpModelCharityHome> home = map<QpModelCharityHome>(body);
    QCOMPARE(home.has(), mapped);
    if (mapped)
        QCOMPARE(home->count, count);
}

void TestModelsCharity::charityDetail() {
    const QpModelRef<QpModelCharityDetail> detail =
        QpModelMapper::fromJson<QpModelCharityDetail>(fixture("charity_detail.json"));
    QVERIFY(detail.has());
    const QpModelCharityDetailItem& project = *detail->publicWelfare;
    QCOMPARE(project.publicWelfareId.toInt(), 11);
    QCOMPARE(project.name.toString(), u"山区儿童营养午餐");
    QCOMPARE(project.desc.toString(), u"为山区小学的孩子们提供营养午餐。");
    QCOMPARE(project.targetAmount.toDouble(), 200000.0);
    QCOMPARE(project.totalAmount.toDouble(), 125800.5);
    QCOMPARE(project.totalUsers.toInt(), 3208);
    QCOMPARE(project.merchantId.toInt(), 9901);
    QCOMPARE(project.merchantName.toString(), u"某某公益基金会");
    QCOMPARE(project.logo.toString(), u"http://img.example.cn/charity/11-top.jpg");
    QCOMPARE(project.detailUrl.toString(), u"https://m.example.cn/charity/11/story.html");
    // A blank agreement link is kept as sent.
    QCOMPARE(project.protocolUrl.toString(), u" ");
    // An ended project still has its totals and page.
    QVERIFY(!project.status);

    QCOMPARE(detail->optionList.size(), 3);
    // Amounts are collected in order, so the comparison also checks that the options keep the
    // fixture's order.
    QList<double> amounts;
    for (const QpModelCharityDetailOptionItem& option : detail->optionList)
        amounts.append(option.amount.toDouble());
    QCOMPARE(amounts, (QList<double>{10, 50, 100}));
    QCOMPARE(detail->shareUrl.toString(), u"https://m.example.cn/share/charity/11");
}

// The project's status is a boolean: a null loses the project, not the answer.
void TestModelsCharity::detailStatus_data() {
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("hasProject");
    QTest::addColumn<bool>("open");

    QTest::newRow("open") << QByteArray("true") << true << true;
    QTest::newRow("ended") << QByteArray("false") << true << false;
    // The number 1 is read as true.
    QTest::newRow("number 1") << QByteArray("1") << true << true;
    // A null status drops publicWelfare, while optionList and shareUrl in the same answer still
    // map.
    QTest::newRow("null") << QByteArray("null") << false << false;
}

void TestModelsCharity::detailStatus() {
    QFETCH(QByteArray, status);
    QFETCH(bool, hasProject);
    QFETCH(bool, open);
    const QpModelRef<QpModelCharityDetail> detail = map<QpModelCharityDetail>(
        R"({"publicWelfare":{"publicWelfareId":11,"status":)" + status + R"(},"optionList":[{"amount":10}],"shareUrl":"s"})");
    QVERIFY(detail.has());
    QCOMPARE(detail->publicWelfare.has(), hasProject);
    // With the project dropped, status reads false through the null reference, which is why the
    // null row expects open to be false.
    QCOMPARE(detail->publicWelfare->status, open);
    QCOMPARE(detail->optionList.size(), 1);
    QCOMPARE(detail->shareUrl.toString(), u"s");
}

void TestModelsCharity::myDonations() {
    const QpModelRef<QpModelCharityMine> mine = QpModelMapper::fromJson<QpModelCharityMine>(fixture("charity_mine.json"));
    QVERIFY(mine.has());
    QVERIFY(!mine->hasMore);
    QCOMPARE(mine->userFullName.toString(), u"李小明");
    QCOMPARE(mine->donationAmount.toDouble(), 150.0);
    QCOMPARE(mine->list.size(), 2);
    QCOMPARE(mine->list.at(0).amount.toDouble(), 100.0);
    QCOMPARE(mine->list.at(0).donationTime.toString(), u"2016-11-20 10:10:10");
    QCOMPARE(mine->list.at(1).name.toString(), u"关爱孤寡老人");
    QCOMPARE(mine->list.at(1).merchantName.toString(), u"某某慈善总会");

    // An answer without a name still maps: a donationAmount of 0 is present rather than absent,
    // and an empty list is present and empty.
    const QpModelRef<QpModelCharityMine> none = map<QpModelCharityMine>(R"({"hasMore":false,"donationAmount":0,"list":[]})");
    QVERIFY(none.has());
    QVERIFY(none->userFullName.isAbsent());
    QVERIFY(none->donationAmount.has());
    QCOMPARE(none->donationAmount.toDouble(), 0.0);
    QVERIFY(none->list.has());
    QVERIFY(none->list.isEmpty());
}

void TestModelsCharity::donationAnswer() {
    const QpModelRef<QpModelPayDonateBack> back = QpModelMapper::fromJson<QpModelPayDonateBack>(fixture("donate_back.json"));
    QVERIFY(back.has());
    QCOMPARE(back->amount.toDouble(), 88.8);
    QCOMPARE(back->userFullName.toString(), u"李小明");
    QCOMPARE(back->donationCount.toLongLong(), 1);
    // The fixture also fills the envelope head, read here through head->status.
    QCOMPARE(back->head->status.toInt(), 200);
}

// The count is read as an integer by the donation-complete page: an absent one counts as 0.
void TestModelsCharity::donationCount_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("present");
    QTest::addColumn<qint64>("count");

    QTest::newRow("one") << QByteArray(R"({"donationCount":1})") << true << qint64(1);
    QTest::newRow("two") << QByteArray(R"({"donationCount":2})") << true << qint64(2);
    // Numeric text is accepted, as for count on the home page.
    QTest::newRow("as text") << QByteArray(R"({"donationCount":"3"})") << true << qint64(3);
    // Absent and null both leave donationCount absent while the answer still maps, and toLongLong
    // then gives 0.
    QTest::newRow("absent") << QByteArray(R"({"amount":10})") << false << qint64(0);
    QTest::newRow("null") << QByteArray(R"({"donationCount":null})") << false << qint64(0);
}

void TestModelsCharity::donationCount() {
    QFETCH(QByteArray, body);
    QFETCH(bool, present);
    QFETCH(qint64, count);
    const QpModelRef<QpModelPayDonateBack> back = map<QpModelPayDonateBack>(body);
    QVERIFY(back.has());
    QCOMPARE(back->donationCount.has(), present);
    QCOMPARE(back->donationCount.toLongLong(), count);
}

// desc has the key path description, so a body with both keys fills desc from description and
// ignores the desc key.
void TestModelsCharity::descriptionKey() {
    QCOMPARE(QpModelCharityListItem::staticModelClass().keyPathTable().value(u"desc"_s), u"description");
    QCOMPARE(QpModelCharityDetailItem::staticModelClass().keyPathTable().value(u"desc"_s), u"description");
    const QpModelRef<QpModelCharityListItem> item =
        QpModelMapper::fromJson<QpModelCharityListItem>(object(R"({"desc":"不读","description":"读"})"));
    QVERIFY(item.has());
    QCOMPARE(item->desc.toString(), u"读");
}

// The list also names the nested item and option classes, so each of them must be valid and
// registered under its own name.
void TestModelsCharity::registryKnowsTheClasses() {
    for (const QpModelClass* cls :
         {&QpModelCharityHome::staticModelClass(), &QpModelCharityAdItem::staticModelClass(),
          &QpModelCharityListItem::staticModelClass(), &QpModelCharityDetail::staticModelClass(),
          &QpModelCharityDetailItem::staticModelClass(), &QpModelCharityDetailOptionItem::staticModelClass(),
          &QpModelCharityMine::staticModelClass(), &QpModelPayDonateBack::staticModelClass()}) {
        QVERIFY2(cls->isValid(), qPrintable(cls->name()));
        QCOMPARE(QpModelRegistry::classNamed(cls->name()), cls);
    }
}

QTEST_GUILESS_MAIN(TestModelsCharity)
#include "tst_models_charity.moc"
