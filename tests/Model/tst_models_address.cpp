/*
 * Checks how address answers map into QpModelUserAddress and its QpModelDeliveryAddress entries,
 * using a fixture file and a table of inline answer shapes. The cases cover dropping an entry on a
 * null isDefault, the difference between an absent list and an empty one, and the key-path tables.
 * They also check that editing a taken entry leaves the mapped answer unchanged and that the
 * registry returns each class object by name.
 */
#include "QpModelMapper.h"
#include "QpModelRegistry.h"
#include "QpModelUserAddress.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include "tst_models_fixture.h"

using namespace Qt::StringLiterals;

using namespace QpModelsTest;

class TestModelsAddress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addressList();
    void answerShapes_data();
    void answerShapes();
    void addressTable();
    void settingTheDefaultLeavesTheAnswerAlone();
    void registryKnowsTheClasses();
};

void TestModelsAddress::addressList() {
    const QpModelRef<QpModelUserAddress> answer = QpModelMapper::fromJson<QpModelUserAddress>(fixture("address_list.json"));
    QVERIFY(answer.has());
    // The third address has a null isDefault: it is left out.
    QCOMPARE(answer->list.size(), 2);
    const QpModelDeliveryAddress& work = answer->list.at(0);
    QCOMPARE(work.regionId.toInt(), 2801);
    QCOMPARE(work.addressId.toInt(), 61);
    QCOMPARE(work.userId.toInt(), 10023);
    QCOMPARE(work.address.toString(), u"张江路665号3楼");
    QCOMPARE(work.regionFullName.toString(), u"上海市上海市浦东新区");
    QCOMPARE(work.fullName.toString(), u"李小明");
    QCOMPARE(work.phoneNo.toString(), u"13912345678");
    QCOMPARE(work.postcode.toString(), u"201203");
    QCOMPARE(work.tagName.toString(), u"单位");
    QVERIFY(work.isDefault);
    // Entries inside the list carry a null head; only the envelope maps one.
    QVERIFY(work.head.isNull());
    QCOMPARE(answer->list.at(1).tagName.toString(), u"家");
    QVERIFY(!answer->list.at(1).isDefault);
}

// Each row: the body of an address answer; whether it maps; the list's size, -1 when it is absent.
void TestModelsAddress::answerShapes_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<int>("size");

    QTest::newRow("update without list") << QByteArray(R"({"head":{"status":200},"body":{}})") << true << -1;
    // With no body at all the answer still maps, the same as an empty body.
    QTest::newRow("delete without body") << QByteArray(R"({"head":{"status":200}})") << true << -1;
    QTest::newRow("empty list") << QByteArray(R"({"body":{"list":[]}})") << true << 0;
    QTest::newRow("null list") << QByteArray(R"({"body":{"list":null}})") << true << -1;
    // A list whose only entry fails is still present, with size 0, unlike the null list above.
    QTest::newRow("only a failing address") << QByteArray(R"({"body":{"list":[{"isDefault":null}]}})") << true << 0;
    // Text "Y" for isDefault is kept and reads true, which answerShapes checks for the one-entry
    // row.
    QTest::newRow("text default") << QByteArray(R"({"body":{"list":[{"isDefault":"Y"}]}})") << true << 1;
    // A list given as text fails the whole answer rather than only the list.
    QTest::newRow("list as text") << QByteArray(R"({"body":{"list":"none"}})") << false << -1;
}

void TestModelsAddress::answerShapes() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, mapped);
    QFETCH(int, size);
    const QpModelRef<QpModelUserAddress> model = QpModelMapper::fromJson<QpModelUserAddress>(object(answer));
    QCOMPARE(model.has(), mapped);
    if (!mapped)
        return;
    QCOMPARE(model->list.has(), size >= 0);
    // qMax turns the -1 marker into 0, since size() also reports 0 on an absent list.
    QCOMPARE(model->list.size(), qMax(size, 0));
    if (size == 1)
        QVERIFY(model->list.at(0).isDefault);
}

// All ten delivery-address properties map to JSON keys of the same name; only the envelope model
// adds the body. prefix.
void TestModelsAddress::addressTable() {
    const QHash<QString, QString> table = QpModelDeliveryAddress::staticModelClass().keyPathTable();
    QCOMPARE(table.size(), 10);
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        QCOMPARE(it.value(), it.key());
    QCOMPARE(QpModelUserAddress::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"head"_s, u"head"_s}, {u"list"_s, u"body.list"_s}}));
}

// value(1) gives a reference to the second entry; after setting isDefault through edit() the entry
// inside the answer still reads false, so the edit must land on a separate copy. The id 62
// confirms the right entry was taken.
void TestModelsAddress::settingTheDefaultLeavesTheAnswerAlone() {
    const QpModelRef<QpModelUserAddress> answer = QpModelMapper::fromJson<QpModelUserAddress>(fixture("address_list.json"));
    QpModelRef<QpModelDeliveryAddress> chosen = answer->list.value(1);
    chosen.edit().isDefault = true;
    QVERIFY(chosen->isDefault);
    QCOMPARE(chosen->addressId.toInt(), 62);
    QVERIFY(!answer->list.at(1).isDefault);
}

// The registry must return the very same class object by name, not just an equal one.
void TestModelsAddress::registryKnowsTheClasses() {
    for (const QpModelClass* cls : {&QpModelDeliveryAddress::staticModelClass(), &QpModelUserAddress::staticModelClass()}) {
        QVERIFY2(cls->isValid(), qPrintable(cls->name()));
        QCOMPARE(QpModelRegistry::classNamed(cls->name()), cls);
    }
}

QTEST_GUILESS_MAIN(TestModelsAddress)
#include "tst_models_address.moc"
