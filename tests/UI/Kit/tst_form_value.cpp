// The shared value of form descriptions: what one holder writes, every holder reads.
#include "QpFormValue.h"
#include <QtTest>

using namespace Qt::StringLiterals;

using V = QpFormValue;

// Each slot checks one side of the shared value: copies that share their containers, shallow
// against deep copies, how one value reads as a bool, an integer or text, edits on the wrong kind
// of value, and the trip through QVariant.
class TestFormValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copiesShareContainers();
    void copyAndDeepCopy();
    void readings_data();
    void readings();
    void wrongKindsAreHarmless();
    void variantRoundTrip();
};

// The form nests form, then section list, then dictionary, then cell list (rows), then dictionary,
// then data. The value/at chain below walks down to the same dictionary `data` names, so a write
// made anywhere down that chain must show through every holder.
void TestFormValue::copiesShareContainers() {
    const V data = V::dictionary({{"title", "卡号"}});
    const V rows = V::list({V::dictionary({{"reuse", 2}, {"data", data}})});
    V form = V::dictionary({{"section", V::list({V::dictionary({{"cell", rows}})})}});

    // A writer reaching the data through the form changes the data the screen holds.
    V reached = form.value("section").at(0).value("cell").at(0).value("data");
    // `data` is const, yet its content changes: const only guards that one handle from writing,
    // not the dictionary it shares with `reached`.
    reached.setValue("vString", "6222");
    QCOMPARE(data.value("vString").toString(), u"6222"_s);
    // Removing from a list through one holder removes it for all.
    V cells = form.value("section").at(0).value("cell");
    cells.removeAt(0);
    // `rows` held one dictionary. After removeAt(0) through `cells` it holds none, because both
    // handles name one list, as sameObject then confirms by identity.
    QCOMPARE(rows.size(), 0);
    QVERIFY(cells.sameObject(rows));
    // A null value removes the key.
    reached.setValue("vString", V());
    QVERIFY(!data.contains("vString"));
}

void TestFormValue::copyAndDeepCopy() {
    const V inner = V::dictionary({{"title", "A"}});
    const V outer = V::dictionary({{"data", inner}, {"reuse", 1}});
    // copy() makes a new outer dictionary whose entries are the same objects, so changing "reuse"
    // on `shallow` leaves `outer` at 1.
    V shallow = outer.copy();
    shallow.setValue("reuse", 2);
    QCOMPARE(outer.value("reuse"), V(1));                   // the outer dictionary is new
    QVERIFY(shallow.value("data").sameObject(inner));      // what it holds is shared
    // deepCopy() copies every level, so renaming the title to "B" inside `deep` leaves `inner` at
    // "A".
    V deep = outer.deepCopy();
    deep.value("data").setValue("title", "B");
    QCOMPARE(inner.value("title"), V("A"));
    // `deep` differs only by that title, while the untouched copy equals `outer`: == compares
    // content, not identity.
    QVERIFY(deep != outer);
    QVERIFY(outer.copy() == outer);
}

// Worked rows: 2.5 reads as integer 2 but keeps its text "2.5"; " 12 " reads as 12 yet keeps its
// blanks as text; "YES" counts as true but reads as integer 0, while "女" is false. Null and list
// values give a null QString.
void TestFormValue::readings_data() {
    QTest::addColumn<V>("value");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<qint64>("asInteger");
    QTest::addColumn<QString>("asText");
    QTest::newRow("integer") << V(2) << true << qint64(2) << "2";
    QTest::newRow("whole double") << V(2.0) << true << qint64(2) << "2";
    QTest::newRow("fraction") << V(2.5) << true << qint64(2) << "2.5";
    QTest::newRow("zero") << V(0) << false << qint64(0) << "0";
    QTest::newRow("negative") << V(-1) << true << qint64(-1) << "-1";
    QTest::newRow("true") << V(true) << true << qint64(1) << "1";
    QTest::newRow("text number") << V(" 12 ") << true << qint64(12) << " 12 ";
    QTest::newRow("text YES") << V("YES") << true << qint64(0) << "YES";
    QTest::newRow("text word") << V("女") << false << qint64(0) << "女";
    QTest::newRow("null") << V() << false << qint64(0) << QString();
    QTest::newRow("list") << V::list({1}) << false << qint64(0) << QString();
}

void TestFormValue::readings() {
    QFETCH(V, value);
    QFETCH(bool, asBool);
    QFETCH(qint64, asInteger);
    QFETCH(QString, asText);
    QCOMPARE(value.toBool(), asBool);
    QCOMPARE(value.toInteger(), asInteger);
    QCOMPARE(value.toString(), asText);
    // QString compares a null string equal to an empty one, so this line tells apart null text
    // (null value, list) from present text.
    QCOMPARE(value.toString().isNull(), asText.isNull());
}

// Dictionary and list edits on a text value change nothing. Lookups on the wrong kind, a null
// value or an index outside 0..size-1 give a null value, which can go on being chained.
void TestFormValue::wrongKindsAreHarmless() {
    V text("abc");
    text.setValue("k", 1);
    text.append(1);
    text.removeAt(0);
    QCOMPARE(text, V("abc"));
    QVERIFY(text.value("k").isNull());
    QVERIFY(text.at(0).isNull());
    const V items = V::list({1, 2});
    QVERIFY(items.at(-1).isNull());
    QVERIFY(items.at(2).isNull());
    QVERIFY(V().value("a").value("b").at(3).isNull());
    // Numbers compare by value whatever their kind.
    QCOMPARE(V(2), V(2.0));
    QVERIFY(V(2) != V("2"));
}

// The source holds a QVariantList and a QStringList: both come back as lists, and toVariant then
// fromVariant gives back an equal value.
void TestFormValue::variantRoundTrip() {
    const QVariantMap map{{"title", "性别"}, {"vArrayIds", QVariantList{1, 2}}, {"vBool", true},
                          {"vArrayValues", QStringList{"男", "女"}}};
    const V v = V::fromVariant(map);
    QVERIFY(v.isDictionary());
    QCOMPARE(v.value("vArrayIds"), V::list({1, 2}));
    QCOMPARE(v.value("vArrayValues").toStringList(), (QStringList{"男", "女"}));
    QCOMPARE(v.value("vBool"), V(true));
    QCOMPARE(V::fromVariant(v.toVariant()), v);
}

QTEST_MAIN(TestFormValue)
#include "tst_form_value.moc"
