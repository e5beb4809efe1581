/*
 * Drives QpModelMapper with test-only model classes whose members are bound to JSON key paths in a
 * static QpModelClass, built on the first call to staticModelClass() and read by every later
 * mapping. Most tests pass a body fragment through mapBody, which adds a head with status 200, and
 * read results back through QpModelMapper::value, toJson, archive and unarchive. They pin the
 * storing rule of each member kind, absent versus empty versus zero, key-path inheritance, money
 * cents, out-of-range and non-finite numbers, archive determinism, value equality, copy-on-write,
 * failure logging, the registry and concurrent first use of a class.
 */
#include "ErrorResponse.h"
#include "QpJsonAssert.h"
#include "QpLog.h"
#include "QpModelBase.h"
#include "QpModelCommonPkg.h"
#include "QpModelMapper.h"
#include "QpModelPkgBase.h"
#include "QpModelRegistry.h"
#include "QpModelScalar.h"

#include <QJsonDocument>
#include <QSet>
#include <QtTest>

#include "tst_models_fixture.h"
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// A nested item with one boolean, so that a null inside it fails it alone.
class ProbeItem : public QpModelDerived<ProbeItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();
    QpText name;
    bool flag = false;
};

const QpModelClass& ProbeItem::staticModelClass() {
    // A function-local static, built once on the first call; the two entries carry no path, so
    // each is read under its property name inside the item's own object.
    static const QpModelClass cls = QpModelClass::declare<ProbeItem>(
        "ProbeItem", QpModelKeyPaths::Own,
        {
            qpProperty<&ProbeItem::name>("name"),
            qpProperty<&ProbeItem::flag>("flag"),
        });
    return cls;
}

// One property of every kind and conversion, read from the top level of the answer's body.
class Probe : public QpModelDerived<Probe, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();
    QpText text;
    QpNumber number;
    QpDictionary dict;
    QpArray list;
    qint64 integer = 0;
    qint32 int32 = 0;
    quint64 unsignedInteger = 0;
    bool flag = false;
    double real = 0;
    float single = 0;
    QpModelRef<ProbeItem> item;
    QpModelList<ProbeItem> items;
    // Read through base64Text: the JSON text is decoded and kept as text, following the rules the
    // base64 rows pin.
    QpText b64;
    // integerAsNumber reads payType with the signed-integer rules and clamps at the qint64
    // maximum, but null and a text without digits give 0; only an object fails.
    quint64 payType = 0;
    // QpAmount keeps the JSON value as it came; money() works out the cents when asked.
    QpAmount amount;
};

const QpModelClass& Probe::staticModelClass() {
    // Probe's properties are the inherited head followed by the fifteen listed here, sixteen in
    // all, as keyPathTables counts; every listed path starts at body.
    static const QpModelClass cls = QpModelClass::declare<Probe>(
        "Probe", QpModelKeyPaths::Extended,
        {
            qpProperty<&Probe::text>("text", "body.text"),
            qpProperty<&Probe::number>("number", "body.number"),
            qpProperty<&Probe::dict>("dict", "body.dict"),
            qpProperty<&Probe::list>("list", "body.list"),
            qpProperty<&Probe::integer>("integer", "body.integer"),
            qpProperty<&Probe::int32>("int32", "body.int32"),
            qpProperty<&Probe::unsignedInteger>("unsignedInteger", "body.unsignedInteger"),
            qpProperty<&Probe::flag>("flag", "body.flag"),
            qpProperty<&Probe::real>("real", "body.real"),
            qpProperty<&Probe::single>("single", "body.single"),
            qpProperty<&Probe::item>("item", "body.item"),
            qpProperty<&Probe::items>("items", "body.items"),
            qpProperty<&Probe::b64>("b64", "body.b64").base64Text(),
            qpProperty<&Probe::payType>("payType", "body.payType").integerAsNumber(),
            qpProperty<&Probe::amount>("amount", "body.amount"),
        });
    return cls;
}

// A subclass that reads two of its base's properties from other key paths and adds one of its own.
class ProbeMoved : public QpModelDerived<ProbeMoved, Probe> {
public:
    static const QpModelClass& staticModelClass();
    QpText extra;
};

const QpModelClass& ProbeMoved::staticModelClass() {
    // Only text and item get new paths, under body.info; extra is unlisted, so it is a property of
    // the class but has no table entry.
    static const QpModelClass cls = QpModelClass::declare<ProbeMoved>(
        "ProbeMoved", QpModelKeyPaths::Extended,
        {
            qpProperty<&Probe::text>("text", "body.info.text"),
            qpProperty<&Probe::item>("item", "body.info.item"),
            qpUnlisted<&ProbeMoved::extra>("extra"),
        });
    return cls;
}

// A parameter object: the plain model, nested paths, a list of lines.
class ProbeLine : public QpModelDerived<ProbeLine, QpModelObject> {
public:
    static const QpModelClass& staticModelClass();
    QpNumber productId;
    QpNumber discountPrice;
    QpText note;
};

// Bare names: a line is written with productId, discountPrice and note, each null when absent.
const QpModelClass& ProbeLine::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<ProbeLine>(
        "ProbeLine", QpModelKeyPaths::Own,
        {
            qpProperty<&ProbeLine::productId>("productId"),
            qpProperty<&ProbeLine::discountPrice>("discountPrice"),
            qpProperty<&ProbeLine::note>("note"),
        });
    return cls;
}

class ProbeParams : public QpModelDerived<ProbeParams, QpModelObject> {
public:
    static const QpModelClass& staticModelClass();
    QpModelList<ProbeLine> products;
    QpText regionId;
    qint64 count = 0;
    bool cash = false;
    QpModelRef<ProbeLine> first;
};

// The two dotted paths make regionId and count share one nested post object when written.
const QpModelClass& ProbeParams::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<ProbeParams>(
        "ProbeParams", QpModelKeyPaths::Own,
        {
            qpProperty<&ProbeParams::products>("products"),
            qpProperty<&ProbeParams::regionId>("regionId", "post.regionId"),
            qpProperty<&ProbeParams::count>("count", "post.count"),
            qpProperty<&ProbeParams::cash>("cash"),
            qpProperty<&ProbeParams::first>("first"),
        });
    return cls;
}

// A class whose table names a property it does not have: every mapping of it fails.
class ProbeBroken : public QpModelDerived<ProbeBroken, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();
    QpText text;
};

const QpModelClass& ProbeBroken::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<ProbeBroken>(
        "ProbeBroken", QpModelKeyPaths::Extended, {qpProperty<&ProbeBroken::text>("text")}, {{"missing", "body.x"}});
    return cls;
}

// Used by the threads test only, so that its class is first made there.
class ProbeThreaded : public QpModelDerived<ProbeThreaded, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();
    QpModelList<ProbeItem> items;
    qint64 count = 0;
};

const QpModelClass& ProbeThreaded::staticModelClass() {
    // C++ initialises a function-local static once even when several threads reach it together, so
    // the threads that first ask for this class all get the same table.
    static const QpModelClass cls = QpModelClass::declare<ProbeThreaded>(
        "ProbeThreaded", QpModelKeyPaths::Extended,
        {
            qpProperty<&ProbeThreaded::items>("items", "body.items"),
            qpProperty<&ProbeThreaded::count>("count", "body.count"),
        });
    return cls;
}

// QJsonDocument only parses an object or an array at the top level, so the text is wrapped in
// brackets and the first element taken; this lets rows give scalars such as 7, "x" or null.
QJsonValue json(const QByteArray& text) {
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

using QpModelsTest::object;

QpModelRef<Probe> mapBody(const QByteArray& body) {
    // Every Probe path starts with body, so the fragment's keys are the property names.
    return QpModelMapper::fromJson<Probe>(object("{\"head\":{\"status\":200},\"body\":" + body + "}"));
}

}  // namespace

class TestModelMapping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storingRules_data();
    void storingRules();
    void keyPaths_data();
    void keyPaths();
    void absentEmptyAndZeroStayApart();
    void listEntries();
    void base64_data();
    void base64();
    void localeDoesNotChangeNumbers();
    void envelopeExamples();
    void keyPathTables();
    void subclassRekeysBaseProperties();
    void brokenTableFailsEveryMapping();
    void parameterObjectToJson();
    void moneyReadsCents_data();
    void moneyReadsCents();
    void nonFiniteNumbers_data();
    void nonFiniteNumbers();
    void catalogueNumbersArchive_data();
    void catalogueNumbersArchive();
    void nonFiniteValuesFromRows();
    void integerEdgesSurviveMappingAndArchive_data();
    void integerEdgesSurviveMappingAndArchive();
    void archiveRoundTripAndDeterminism();
    void archiveIgnoresKeyOrderAndNumberForm();
    void archiveOfAnswerWithTimesCleared();
    void equalityAndHash();
    void valuesFromRowsAndArchives();
    void readingThroughAbsentModelsIsSafe();
    void copiesAreIndependent();
    void failureLogHasNoValues();
    void registryKnowsEveryClass();
    void mapsOnSeveralThreadsAtOnce();
};

// Each row: the body fragment under "body", the property read back, and the outcome:
// "fail" (no model), "absent", "present" (a nested model), or the JSON the property is written as.
void TestModelMapping::storingRules_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QByteArray>("expected");

    auto row = [](const char* name, const QByteArray& body, const char* property, const QByteArray& expected) {
        QTest::newRow(name) << body << QString::fromLatin1(property) << expected;
    };
    // integer
    row("integer number", R"({"integer":7})", "integer", "7");
    // Fractions are cut toward zero: 7.9 gives 7 and -7.9 gives -7.
    row("integer fraction cut", R"({"integer":7.9})", "integer", "7");
    row("integer negative fraction", R"({"integer":-7.9})", "integer", "-7");
    row("integer boolean", R"({"integer":true})", "integer", "1");
    // Texts are read by their leading number after spaces, so "  -12abc" gives -12 and a text with
    // no digits gives 0.
    row("integer text digits", R"({"integer":"  -12abc"})", "integer", "-12");
    row("integer text without digits", R"({"integer":"abc"})", "integer", "0");
    // A text beyond the 64-bit range clamps to the largest qint64 instead of failing.
    row("integer text overflow clamps", R"({"integer":"99999999999999999999"})", "integer", "9223372036854775807");
    // 2^53 + 1 has no exact double, so reading it back exactly shows integers are not passed
    // through a double.
    row("integer big exact", R"({"integer":9007199254740993})", "integer", "9007199254740993");
    // null, an object or an array fails the whole model, while a missing key leaves the default 0.
    row("integer null fails", R"({"integer":null})", "integer", "fail");
    row("integer object fails", R"({"integer":{}})", "integer", "fail");
    row("integer array fails", R"({"integer":[1]})", "integer", "fail");
    row("integer missing stays 0", R"({})", "integer", "0");
    // int
    row("int number", R"({"int32":-5})", "int32", "-5");
    // The 32-bit member clamps the same way: 3000000000 becomes 2147483647.
    row("int clamps", R"({"int32":"3000000000"})", "int32", "2147483647");
    row("int null fails", R"({"int32":null})", "int32", "fail");
    // unsigned
    row("unsigned number", R"({"unsignedInteger":5})", "unsignedInteger", "5");
    row("unsigned boolean", R"({"unsignedInteger":true})", "unsignedInteger", "1");
    // Unlike the signed members, the unsigned one refuses text and fails the model.
    row("unsigned text fails", R"({"unsignedInteger":"5"})", "unsignedInteger", "fail");
    row("unsigned null fails", R"({"unsignedInteger":null})", "unsignedInteger", "fail");
    // boolean
    row("boolean true", R"({"flag":true})", "flag", "true");
    // Numbers are true when not zero, 0.5 included. The texts YES and t are true, as is a text
    // whose leading number, after spaces, sign and zeros, is not zero, such as "  +0009" and "-1";
    // 000, no and false are false.
    row("boolean zero", R"({"flag":0})", "flag", "false");
    row("boolean fraction", R"({"flag":0.5})", "flag", "true");
    row("boolean text YES", R"({"flag":"YES"})", "flag", "true");
    row("boolean text t", R"({"flag":"t"})", "flag", "true");
    row("boolean text sign zeros digit", R"({"flag":"  +0009"})", "flag", "true");
    row("boolean text negative one", R"({"flag":"-1"})", "flag", "true");
    row("boolean text zero", R"({"flag":"000"})", "flag", "false");
    row("boolean text no", R"({"flag":"no"})", "flag", "false");
    row("boolean text false", R"({"flag":"false"})", "flag", "false");
    row("boolean null fails", R"({"flag":null})", "flag", "fail");
    row("boolean object fails", R"({"flag":{"a":1}})", "flag", "fail");
    // double and float
    row("double number", R"({"real":9.9})", "real", "9.9");
    row("double boolean", R"({"real":true})", "real", "1");
    // The leading number may carry an exponent and be followed by junk: 1.5e2x gives 150; a bare
    // leading point reads as 0.5.
    row("double text exponent", R"({"real":"1.5e2x"})", "real", "150");
    row("double text leading point", R"({"real":"  -.5"})", "real", "-0.5");
    row("double text without digits", R"({"real":"x"})", "real", "0");
    row("double null fails", R"({"real":null})", "real", "fail");
    // The float keeps 9.9f, written with 17 digits of its widened double.
    row("float narrows", R"({"single":9.9})", "single", QByteArray::number(double(9.9f), 'g', 17));
    // object kinds keep what comes
    row("text keeps a number", R"({"text":5})", "text", "5");
    row("text keeps an empty text", R"({"text":""})", "text", R"("")");
    row("text null is absent", R"({"text":null})", "text", "absent");
    row("text missing is absent", R"({})", "text", "absent");
    row("number keeps a text", R"({"number":"12"})", "number", R"("12")");
    row("number keeps zero", R"({"number":0})", "number", "0");
    row("dictionary keeps a text", R"({"dict":"x"})", "dict", R"("x")");
    row("list keeps an object", R"({"list":{"a":1}})", "list", R"({"a":1})");
    row("money keeps a number", R"({"amount":2.675})", "amount", "2.675");
    row("money keeps a text", R"({"amount":"2.675"})", "amount", R"("2.675")");
    row("money null is absent", R"({"amount":null})", "amount", "absent");
    // nested model
    row("nested object", R"({"item":{"name":"n","flag":true}})", "item", "present");
    row("nested null", R"({"item":null})", "item", "absent");
    row("nested text", R"({"item":"x"})", "item", "absent");
    row("nested failing alone", R"({"item":{"flag":null},"integer":3})", "item", "absent");
    row("nested failing keeps holder", R"({"item":{"flag":null},"integer":3})", "integer", "3");
    // list of models
    row("list of models null", R"({"items":null})", "items", "absent");
    row("list of models empty", R"({"items":[]})", "items", "[]");
    row("list of models from text fails", R"({"items":"x"})", "items", "fail");
    row("list of models from object fails", R"({"items":{}})", "items", "fail");
    // integer as number
    row("integer as number from text", R"({"payType":"2"})", "payType", "2");
    row("integer as number from null", R"({"payType":null})", "payType", "0");
    row("integer as number from fraction", R"({"payType":2.9})", "payType", "2");
    row("integer as number from boolean", R"({"payType":true})", "payType", "1");
    row("integer as number from other text", R"({"payType":"x"})", "payType", "0");
    row("integer as number from object fails", R"({"payType":{}})", "payType", "fail");
    row("integer as number missing", R"({})", "payType", "0");
}

void TestModelMapping::storingRules() {
    QFETCH(QByteArray, body);
    QFETCH(QString, property);
    QFETCH(QByteArray, expected);

    const QpModelRef<Probe> model = mapBody(body);
    // Failing rows end at the null check, absent and present rows at the QVariant check; every
    // other row compares the property as toJson writes it under body.
    if (expected == "fail") {
        QVERIFY(model.isNull());
        return;
    }
    QVERIFY(model.has());
    // QpModelMapper::value returns an invalid QVariant for an absent property, which the absent
    // rows rely on.
    const QVariant value = QpModelMapper::value(*model, property);
    if (expected == "absent") {
        QVERIFY2(!value.isValid(), qPrintable(value.toString()));
        return;
    }
    QVERIFY(value.isValid());
    if (expected == "present")
        return;
    const QJsonValue written = QpModelMapper::toJson(*model).value(u"body").toObject().value(property);
    QCOMPARE(written, json(expected));
}

void TestModelMapping::keyPaths_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<bool>("hasText");

    // Only a missing body or an object body maps: a missing body leaves text absent, while null, a
    // text, a number or an array at body fails the whole model. Keys that no path names are
    // ignored.
    QTest::newRow("no body") << QByteArray(R"({"head":{"status":200}})") << true << false;
    QTest::newRow("body null") << QByteArray(R"({"body":null})") << false << false;
    QTest::newRow("body text") << QByteArray(R"({"body":"x"})") << false << false;
    QTest::newRow("body number") << QByteArray(R"({"body":1})") << false << false;
    QTest::newRow("body array") << QByteArray(R"({"body":[{"text":"a"}]})") << false << false;
    QTest::newRow("body object") << QByteArray(R"({"body":{"text":"a"}})") << true << true;
    QTest::newRow("unknown keys ignored") << QByteArray(R"({"body":{"text":"a","zzz":null},"x":1})") << true << true;
}

void TestModelMapping::keyPaths() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, mapped);
    QFETCH(bool, hasText);
    const QpModelRef<Probe> model = QpModelMapper::fromJson<Probe>(object(answer));
    QCOMPARE(model.has(), mapped);
    // When mapping fails, text is read through the null reference and is absent, which matches
    // hasText being false.
    QCOMPARE(model->text.has(), hasText);
    // The whole answer given as an array or a text fails too.
    QVERIFY(QpModelMapper::fromJson<Probe>(json("[1]")).isNull());
    QVERIFY(QpModelMapper::fromJson<Probe>(json("\"text\"")).isNull());
}

void TestModelMapping::absentEmptyAndZeroStayApart() {
    const QpModelRef<Probe> absent = mapBody("{}");
    const QpModelRef<Probe> empty = mapBody(R"({"text":"","number":"","items":[]})");
    const QpModelRef<Probe> zero = mapBody(R"({"text":0,"number":0})");

    // An absent text reads as a null QString, an empty one as an empty but not null QString.
    QVERIFY(absent->text.isAbsent());
    QVERIFY(absent->text.toString().isNull());
    QVERIFY(empty->text.has());
    QCOMPARE(empty->text.toString(), QString());
    QVERIFY(!empty->text.toString().isNull());
    // A zero number is present, and a text that came as 0 reads as "0".
    QVERIFY(zero->number.has());
    QCOMPARE(zero->number.toDouble(), 0.0);
    QCOMPARE(zero->text.toString(), u"0");

    // The same split holds for lists: missing is absent, [] is present and empty.
    QVERIFY(absent->items.isAbsent());
    QVERIFY(empty->items.has());
    QVERIFY(empty->items.isEmpty());

    // Equality keeps the three states apart, both per member and for whole models.
    QVERIFY(!(absent->text == empty->text));
    QVERIFY(!(empty->number == zero->number));
    QVERIFY(!(*absent == *empty));
    QVERIFY(!(*empty == *zero));
}

void TestModelMapping::listEntries() {
    // Of six entries, the text, the number and the object whose flag is null are dropped, while
    // the null entry stays a null slot, leaving a, null, b.
    const QpModelRef<Probe> model =
        mapBody(R"({"items":[{"name":"a","flag":1},null,"t",3,{"flag":null},{"name":"b"}]})");
    QVERIFY(model.has());
    QCOMPARE(model->items.size(), 3);
    QCOMPARE(model->items.at(0).name.toString(), u"a");
    QVERIFY(model->items.at(0).flag);
    QVERIFY(model->items.isNull(1));
    QVERIFY(model->items.value(1).isNull());
    QCOMPARE(model->items.at(2).name.toString(), u"b");
    QStringList names;
    // Iterating passes the null slot on as an empty item, whose name reads empty.
    for (const ProbeItem& item : model->items)
        names.append(item.name.toString());
    QCOMPARE(names, (QStringList{u"a"_s, QString(), u"b"_s}));
}

// Spaces, line breaks and the characters *, - and _ are skipped, so the third row equals the
// first; decoding stops at the first =, and a lone final character that cannot make a byte is
// dropped. Bytes that are not valid UTF-8 leave the property absent while the model still maps;
// null gives an empty text and a number fails the model.
void TestModelMapping::base64_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("text");

    QTest::newRow("address") << QByteArray(R"("aHR0cDovL2EuY24vP3E9MQ==")") << true << true << u"http://a.cn/?q=1"_s;
    QTest::newRow("chinese") << QByteArray(R"("5LiK5rW3")") << true << true << u"上海"_s;
    QTest::newRow("other characters skipped") << QByteArray(R"(" aHR0\ncDov*L2Eu-Y24_vP3E9MQ")") << true << true
                                              << u"http://a.cn/?q=1"_s;
    QTest::newRow("ends at first equals") << QByteArray(R"("YWJj=ZGVm")") << true << true << u"abc"_s;
    QTest::newRow("ends at padding") << QByteArray(R"("YQ==YWJj")") << true << true << u"a"_s;
    QTest::newRow("no padding") << QByteArray(R"("YWI")") << true << true << u"ab"_s;
    QTest::newRow("lone sextet dropped") << QByteArray(R"("YWJjZ")") << true << true << u"abc"_s;
    QTest::newRow("empty") << QByteArray(R"("")") << true << true << QString();
    QTest::newRow("not utf-8") << QByteArray(R"("/w==")") << true << false << QString();
    QTest::newRow("truncated utf-8") << QByteArray(R"("5Li")") << true << false << QString();
    QTest::newRow("null gives empty text") << QByteArray("null") << true << true << QString();
    QTest::newRow("number fails") << QByteArray("5") << false << false << QString();
}

void TestModelMapping::base64() {
    QFETCH(QByteArray, value);
    QFETCH(bool, mapped);
    QFETCH(bool, present);
    QFETCH(QString, text);
    const QpModelRef<Probe> model = mapBody("{\"b64\":" + value + "}");
    QCOMPARE(model.has(), mapped);
    if (!mapped)
        return;
    QCOMPARE(model->b64.has(), present);
    if (present) {
        // A decoded value is stored as text, not as the raw JSON.
        QVERIFY(model->b64.isText());
        QCOMPARE(model->b64.toString(), text);
    }
}

void TestModelMapping::localeDoesNotChangeNumbers() {
    // The default locale is German, whose decimal separator is a comma, only around the mapping;
    // it is restored before any check, so a failing QCOMPARE cannot leave it set.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QpModelRef<Probe> model = mapBody(R"({"real":"1.5","text":2.25,"integer":"1.999"})");
    QLocale::setDefault(previous);
    QCOMPARE(model->real, 1.5);
    QCOMPARE(model->text.toString(), u"2.25");
    QCOMPARE(model->text.toDouble(), 2.25);
    // 1.999 as text is cut to 1, and leadingDouble stops at the comma in 3,5, so the locale never
    // turns a comma into a decimal point.
    QCOMPARE(model->integer, 1);
    QCOMPARE(QpModelScalar::leadingDouble(u"3,5"), 3.0);
}

void TestModelMapping::envelopeExamples() {
    const QJsonObject head =
        object(R"({"head":{"status":200,"exception":"","version":"1","id":"x","beginTime":1,"endTime":2}})");
    const QpModelRef<QpModelPkgBase> pkg = QpModelMapper::fromJson<QpModelPkgBase>(head);
    QVERIFY(pkg.has());
    QCOMPARE(pkg->head->status.toLongLong(), 200);
    // An empty exception text is present, as text, not absent.
    QVERIFY(pkg->head->exception.isText());
    QCOMPARE(pkg->head->exception.toString(), QString());
    QCOMPARE(pkg->head->version.toString(), u"1");
    QCOMPARE(pkg->head->id.toString(), u"x");
    QCOMPARE(pkg->head->beginTime.toLongLong(), 1);
    QCOMPARE(pkg->head->endTime.toLongLong(), 2);
    QVERIFY(!pkg->head->commonErrorHasHandled);

    QJsonObject withBody = head;
    withBody.insert(u"body", object(R"({"a":1})"));
    // QpModelCommonPkg keeps body as raw JSON.
    const QpModelRef<QpModelCommonPkg> common = QpModelMapper::fromJson<QpModelCommonPkg>(withBody);
    QVERIFY(common.has());
    QCOMPARE(common->body.toObject(), object(R"({"a":1})"));
    QCOMPARE(common->head->status.toLongLong(), 200);

    // With no head key the answer still maps; the head is null and reads through as absent.
    const QpModelRef<QpModelPkgBase> headless = QpModelMapper::fromJson<QpModelPkgBase>(object(R"({"body":{}})"));
    QVERIFY(headless.has());
    QVERIFY(headless->head.isNull());
    QVERIFY(headless->head->status.isAbsent());

    // ExtendJSONKeyPathsByPropertyKey adds the head entry to any table it is given: an empty table
    // gives head alone, three sign-in entries give four.
    QCOMPARE(QpModelPkgBase::ExtendJSONKeyPathsByPropertyKey({}), (QHash<QString, QString>{{u"head"_s, u"head"_s}}));
    QCOMPARE(QpModelPkgBase::JSONKeyPathsByPropertyKeyBase(), (QHash<QString, QString>{{u"head"_s, u"head"_s}}));
    const QHash<QString, QString> signin = QpModelPkgBase::ExtendJSONKeyPathsByPropertyKey(
        {{u"token"_s, u"body.token"_s}, {u"employee"_s, u"body.employee"_s}, {u"user"_s, u"body.user"_s}});
    QCOMPARE(signin.size(), 4);
    QCOMPARE(signin.value(u"head"_s), u"head");

    const QpModelRef<ErrorResponse> error =
        QpModelMapper::fromJson<ErrorResponse>(object(R"({"status_code":500,"message":"m"})"));
    QVERIFY(error.has());
    QCOMPARE(error->statusCode.toLongLong(), 500);
    QCOMPARE(error->message.toString(), u"m");
}

void TestModelMapping::keyPathTables() {
    // QpModelPkgBase's own table is empty, though ExtendJSONKeyPathsByPropertyKey supplies head to
    // tables built on it.
    QCOMPARE(QpModelPkgBase::staticModelClass().keyPathTable(), (QHash<QString, QString>{}));
    QCOMPARE(QpModelCommonPkg::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"head"_s, u"head"_s}, {u"body"_s, u"body"_s}}));
    QCOMPARE(ErrorResponse::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"statusCode"_s, u"status_code"_s}, {u"message"_s, u"message"_s}}));
    const QpModelClass& head = QpModelBaseHead::staticModelClass();
    // The head table has six entries; commonErrorHasHandled is a head property with no table
    // entry.
    QCOMPARE(head.keyPathTable().size(), 6);
    QVERIFY(!head.keyPathTable().contains(u"commonErrorHasHandled"_s));
    QVERIFY(head.property(u"commonErrorHasHandled"));
    QStringList names;
    for (const auto& property : Probe::staticModelClass().properties())
        names.append(property.propertyName());
    QCOMPARE(names.first(), u"head");
    QCOMPARE(names.size(), 16);
    // inherits follows the class chain one way only.
    QVERIFY(Probe::staticModelClass().inherits(QpModelPkgBase::staticModelClass()));
    QVERIFY(!QpModelPkgBase::staticModelClass().inherits(Probe::staticModelClass()));
}

void TestModelMapping::subclassRekeysBaseProperties() {
    // The answer puts extra at the top level and the same names both at body and at body.info, so
    // each class's reading shows which path it used.
    const QJsonObject answer = object(
        R"({"extra":"local","body":{"text":"top","integer":4,"info":{"text":"inner","item":{"name":"i"}},"item":{"name":"o"}}})");
    const QpModelRef<ProbeMoved> moved = QpModelMapper::fromJson<ProbeMoved>(answer);
    QVERIFY(moved.has());
    QCOMPARE(moved->text.toString(), u"inner");
    QCOMPARE(moved->item->name.toString(), u"i");
    // A class that gives its own table replaces the base's: properties it leaves out are read under
    // their own names at the top level.
    QCOMPARE(moved->integer, 0);
    QCOMPARE(moved->extra.toString(), u"local");
    const QpModelRef<Probe> plain = QpModelMapper::fromJson<Probe>(answer);
    QCOMPARE(plain->text.toString(), u"top");
    QCOMPARE(plain->item->name.toString(), u"o");
    // The re-keyed text and item add no properties; only the unlisted extra does, and it is
    // outside the table.
    QCOMPARE(ProbeMoved::staticModelClass().properties().size(), Probe::staticModelClass().properties().size() + 1);
    QVERIFY(!ProbeMoved::staticModelClass().property(u"extra")->inTable);
    // A ProbeMoved can be viewed as a Probe, but a plain Probe cannot be viewed as a ProbeMoved.
    QVERIFY(moved.as<Probe>().has());
    QVERIFY(plain.as<ProbeMoved>().isNull());
}

void TestModelMapping::brokenTableFailsEveryMapping() {
    // isValid() is false for the broken table, and mapping then returns null even for an answer
    // whose text key matches.
    QVERIFY(!ProbeBroken::staticModelClass().isValid());
    QVERIFY(QpModelMapper::fromJson<ProbeBroken>(object(R"({"text":"a"})")).isNull());
}

void TestModelMapping::parameterObjectToJson() {
    // A default object writes absent lists, texts and models as null, plain members as their
    // defaults, and both post paths inside one post object.
    ProbeParams unset;
    QP_COMPARE_JSON(QpModelMapper::toJson(unset),
             object(R"({"products":null,"post":{"regionId":null,"count":0},"cash":false,"first":null})"));

    ProbeParams params;
    // clear() turns the absent list into a present, empty one, written as [].
    params.products.clear();
    QP_COMPARE_JSON(QpModelMapper::toJson(params).value(u"products"), json("[]"));

    ProbeLine line;
    line.productId = 12;
    // The float-widened value is written with its full double digits, 9.899999618530273.
    line.discountPrice = double(9.9f);
    params.products.append(line);
    // A null reference appended to the list is written as a null entry, and the line's unset note
    // as null.
    params.products.append(QpModelRef<ProbeLine>());
    params.regionId = u"310000"_s;
    params.count = 3;
    params.cash = true;
    const QJsonObject written = QpModelMapper::toJson(params);
    const QJsonObject expected =
        object(R"({"products":[{"productId":12,"discountPrice":9.899999618530273,"note":null},null],)"
               R"("post":{"regionId":"310000","count":3},"cash":true,"first":null})");
    QP_COMPARE_JSON(written, expected);
    QP_COMPARE_JSON(QJsonDocument(written).toJson(QJsonDocument::Compact), expected);   // as it goes over the wire
}

// The money kind reads cents as screens show them; the value itself stays as it came.
void TestModelMapping::moneyReadsCents_data() {
    // Cents are rounded half away from zero from the decimal digits, not from the binary double:
    // 2.675, whose double lies just below it, still gives 268, and -0.125 gives -13. Texts use
    // their leading number, integers scale by 100 (1999 gives 199900), and zero or a text without
    // a number is present with 0 cents.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("present");
    QTest::addColumn<qint64>("cents");

    QTest::newRow("number by its decimal digits") << QByteArray(R"({"amount":2.675})") << true << qint64(268);
    QTest::newRow("text by its leading number") << QByteArray(R"({"amount":" 2.675yuan"})") << true << qint64(268);
    QTest::newRow("negative half away from zero") << QByteArray(R"({"amount":-0.125})") << true << qint64(-13);
    QTest::newRow("integer") << QByteArray(R"({"amount":1999})") << true << qint64(199900);
    QTest::newRow("zero is present") << QByteArray(R"({"amount":0})") << true << qint64(0);
    QTest::newRow("text without a number") << QByteArray(R"({"amount":"abc"})") << true << qint64(0);
    QTest::newRow("absent") << QByteArray(R"({})") << false << qint64(0);
}

void TestModelMapping::moneyReadsCents() {
    QFETCH(QByteArray, body);
    QFETCH(bool, present);
    QFETCH(qint64, cents);
    const QpModelRef<Probe> model = mapBody(body);
    QVERIFY(model.has());
    QCOMPARE(model->amount.has(), present);
    QCOMPARE(model->amount.money().cents(), cents);
    // The written amount is the value as it came, or null when the key was missing.
    QCOMPARE(QpModelMapper::toJson(*model).value(u"body").toObject().value(u"amount"),
             QJsonDocument::fromJson(body).object().value(u"amount").isUndefined()
                 ? QJsonValue(QJsonValue::Null)
                 : QJsonDocument::fromJson(body).object().value(u"amount"));
}

namespace {
// What a numeric member reads as: the plain double and float, the number type's toDouble(), the money
// kind's amount.
QString numericReading(const Probe& model, const QString& property) {
    if (property == u"real") return QString::number(model.real, 'g', 17);
    if (property == u"single") return QString::number(double(model.single), 'g', 17);
    if (property == u"number") return QString::number(model.number.toDouble(), 'g', 17);
    // Anything else is taken as the money member, read through its two-decimal text.
    return model.amount.money().toString();
}

// The largest double printed with 17 significant digits, enough for it to read back exactly.
const QByteArray kLargest = QByteArray::number(std::numeric_limits<double>::max(), 'g', 17);
// 1e999 and -1e999 overflow a double; the other three are not read as numbers.
const QByteArray kTexts[] = {R"("1e999")", R"("-1e999")", R"("inf")", R"("nan")", R"("abc")"};
}  // namespace

// Numbers beyond the range of a member, and texts that hold no finite number, read as the member's
// failure value (as a text without a number does); the largest doubles read exactly where the member
// holds them. Whatever was read archives and reads back equal.
void TestModelMapping::nonFiniteNumbers_data() {
    // Per member, each text reads as the failure value, 0, or 0.00 for money. The largest double
    // reads exactly in real and number, is the failure value in single, which cannot hold it, and
    // clamps the money to the largest qint64 of cents; the lowest is the same reading negated,
    // unless it is the failure value.
    QTest::addColumn<QString>("property");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("reading");

    const QString largest = QString::fromLatin1(kLargest);
    const QString largestCents = QpMoney::fromCents(std::numeric_limits<qint64>::max()).toString();
    for (const char* property : {"real", "single", "number", "amount"}) {
        const QString name = QString::fromLatin1(property);
        const QString failure = name == u"amount" ? u"0.00"_s : u"0"_s;
        for (const QByteArray& text : kTexts)
            QTest::addRow("%s %s", property, text.constData()) << name << text << failure;
        const QString exact = name == u"single" ? failure : name == u"amount" ? largestCents : largest;
        QTest::addRow("%s largest", property) << name << kLargest << exact;
        QTest::addRow("%s lowest", property) << name << "-" + kLargest << (exact == failure ? exact : u"-"_s + exact);
    }
    // The largest float does fit the single member and reads back with the same digits.
    QTest::newRow("single largest float") << u"single"_s << QByteArray("3.4028234663852886e+38")
                                          << u"3.4028234663852886e+38"_s;
}

void TestModelMapping::nonFiniteNumbers() {
    QFETCH(QString, property);
    QFETCH(QByteArray, value);
    QFETCH(QString, reading);
    // The property name doubles as the body key, since every Probe path is body plus that name.
    const QpModelRef<Probe> model = mapBody("{\"" + property.toLatin1() + "\":" + value + "}");
    QVERIFY(model.has());
    QCOMPARE(numericReading(*model, property), reading);
    if (property == u"number" || property == u"amount")   // kept as it came, for the wire
        QCOMPARE(QpModelMapper::toJson(*model).value(u"body").toObject().value(property), json(value));

    const QpModelRef<Probe> back = QpModelMapper::unarchive<Probe>(QpModelMapper::archive(*model));
    QVERIFY(back.has());
    QVERIFY(*back == *model);
    QCOMPARE(numericReading(*back, property), reading);
}

// The same values at every numeric member of every model class: each maps and archives back equal.
void TestModelMapping::catalogueNumbersArchive_data() {
    QTest::addColumn<QJsonValue>("value");
    for (const QByteArray& text : kTexts)
        QTest::newRow(text.constData()) << json(text);
    QTest::newRow("largest") << json(kLargest);
    QTest::newRow("lowest") << json("-" + kLargest);
}

// For every registered class, each property of kind Double, Float, Number or Money gets the row's
// value at its own key path, and the model must map and archive back equal.
void TestModelMapping::catalogueNumbersArchive() {
    QFETCH(QJsonValue, value);
    int checked = 0;
    for (const QpModelClass* cls : QpModelRegistry::allClasses()) {
        for (const QpModelClass::Property& property : cls->properties()) {
            const QpModelKind kind = property.kind();
            if (kind != QpModelKind::Double && kind != QpModelKind::Float && kind != QpModelKind::Number &&
                kind != QpModelKind::Money)
                continue;
            QJsonValue answer = value;
            // The value is wrapped from the innermost component outward: a path of body then
            // amount gives {"body":{"amount":value}}.
            for (qsizetype i = property.components.size() - 1; i >= 0; --i)
                answer = QJsonObject{{property.components.at(i), answer}};
            const QString where = cls->name() + u'.' + property.propertyName();
            const QpModelRef<QpModelObject> model = QpModelMapper::fromJson(*cls, answer);
            QVERIFY2(model.has(), qPrintable(where));
            const QpModelRef<QpModelObject> back = QpModelMapper::unarchive(QpModelMapper::archive(*model));
            QVERIFY2(back.has() && *back == *model, qPrintable(where));
            ++checked;
        }
    }
    // More than 100 properties must have been tried, so the loop cannot pass by checking nothing.
    QVERIFY(checked > 100);
}

// Values handed in by property name: a number that is not finite is absent in the object kinds and 0 in
// a plain double, so the model archives and reads back equal.
void TestModelMapping::nonFiniteValuesFromRows() {
    const double infinity = std::numeric_limits<double>::infinity();
    const QpModelRef<Probe> model = QpModelMapper::fromValues<Probe>({
        {u"real"_s, QVariant::fromValue(QJsonValue(infinity))},
        {u"number"_s, QVariant::fromValue(QJsonValue(std::numeric_limits<double>::quiet_NaN()))},
        {u"amount"_s, QVariant::fromValue(QJsonValue(-infinity))},
    });
    QVERIFY(model.has());
    QCOMPARE(model->real, 0.0);
    QVERIFY(model->number.isAbsent());
    QVERIFY(model->amount.isAbsent());
    QVERIFY(QpValue(infinity).isAbsent());
    const QpModelRef<Probe> back = QpModelMapper::unarchive<Probe>(QpModelMapper::archive(*model));
    QVERIFY(back.has());
    QVERIFY(*back == *model);
}

void TestModelMapping::integerEdgesSurviveMappingAndArchive_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");   // the value as exact digits

    auto row = [](const char* name, const QByteArray& body, const char* property, const char* expected) {
        QTest::newRow(name) << body << QString::fromLatin1(property) << QString::fromLatin1(expected);
    };
    // integer: exact inside the signed 64-bit range, clamped outside it (numbers and texts alike)
    row("integer max", R"({"integer":9223372036854775807})", "integer", "9223372036854775807");
    row("integer max - 1", R"({"integer":9223372036854775806})", "integer", "9223372036854775806");
    row("integer min", R"({"integer":-9223372036854775808})", "integer", "-9223372036854775808");
    row("integer min + 1", R"({"integer":-9223372036854775807})", "integer", "-9223372036854775807");
    row("integer above max clamps", R"({"integer":9223372036854775808})", "integer", "9223372036854775807");
    row("integer below min clamps", R"({"integer":-9223372036854775809})", "integer", "-9223372036854775808");
    // 1e19 is a double above the qint64 range and clamps; 9.2e18 fits and is read exactly.
    row("integer 1e19 clamps", R"({"integer":1e19})", "integer", "9223372036854775807");
    row("integer fraction near max", R"({"integer":9.2e18})", "integer", "9200000000000000000");
    row("integer text max", R"({"integer":"9223372036854775807"})", "integer", "9223372036854775807");
    row("integer text min", R"({"integer":"-9223372036854775808"})", "integer", "-9223372036854775808");
    row("integer text above max clamps", R"({"integer":"9223372036854775808"})", "integer", "9223372036854775807");
    row("integer text below min clamps", R"({"integer":"-9223372036854775809"})", "integer", "-9223372036854775808");
    // int
    row("int max", R"({"int32":2147483647})", "int32", "2147483647");
    row("int min", R"({"int32":-2147483648})", "int32", "-2147483648");
    row("int 64-bit max clamps", R"({"int32":9223372036854775807})", "int32", "2147483647");
    row("int 64-bit min clamps", R"({"int32":-9223372036854775808})", "int32", "-2147483648");
    // unsigned integer: exact integers stay exact; beyond the signed range the number is a double
    row("unsigned signed max", R"({"unsignedInteger":9223372036854775807})", "unsignedInteger", "9223372036854775807");
    row("unsigned signed max - 1", R"({"unsignedInteger":9223372036854775806})", "unsignedInteger", "9223372036854775806");
    row("unsigned 2^63", R"({"unsignedInteger":9223372036854775808})", "unsignedInteger", "9223372036854775808");
    // 12345678901234567890 is beyond 2^63 and has no exact double, so it reads as the nearest
    // double, 12345678901234567168; the unsigned maximum itself stays exact, and 1e20 clamps.
    row("unsigned above 2^63 as a double", R"({"unsignedInteger":12345678901234567890})", "unsignedInteger",
        "12345678901234567168");
    row("unsigned max", R"({"unsignedInteger":18446744073709551615})", "unsignedInteger", "18446744073709551615");
    row("unsigned above max clamps", R"({"unsignedInteger":1e20})", "unsignedInteger", "18446744073709551615");
    // number: the integer as it came
    row("number max", R"({"number":9223372036854775807})", "number", "9223372036854775807");
    row("number max - 1", R"({"number":9223372036854775806})", "number", "9223372036854775806");
    row("number min", R"({"number":-9223372036854775808})", "number", "-9223372036854775808");
    // integer as number: the signed integer reading, clamped, for numbers and texts alike
    row("integer as number max", R"({"payType":9223372036854775807})", "payType", "9223372036854775807");
    row("integer as number max - 1", R"({"payType":9223372036854775806})", "payType", "9223372036854775806");
    row("integer as number text max", R"({"payType":"9223372036854775807"})", "payType", "9223372036854775807");
    // payType clamps to the signed maximum even though its member is unsigned, for text and number
    // alike.
    row("integer as number text above max clamps", R"({"payType":"18446744073709551615"})", "payType",
        "9223372036854775807");
    row("integer as number above max clamps", R"({"payType":18446744073709551615})", "payType", "9223372036854775807");
}

// Mapped, archived and read back, written as JSON and mapped again: the digits stay the same.
void TestModelMapping::integerEdgesSurviveMappingAndArchive() {
    QFETCH(QByteArray, body);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    const QpModelRef<Probe> model = mapBody(body);
    QVERIFY(model.has());
    // value() gives the member as a QVariant, whose text supplies the digits to compare.
    QCOMPARE(QpModelMapper::value(*model, property).toString(), expected);
    if (property == u"number")
        QCOMPARE(QString::number(model->number.toLongLong()), expected);

    const QpModelRef<Probe> back = QpModelMapper::unarchive<Probe>(QpModelMapper::archive(*model));
    QVERIFY(back.has());
    QCOMPARE(QpModelMapper::value(*back, property).toString(), expected);
    QVERIFY(*back == *model);

    if (property == u"payType")
        return;   // the conversion is never written back
    const QJsonObject written = QpModelMapper::toJson(*model);
    // The written object goes through JSON text and back before mapping again, so the digits must
    // survive serialisation, not only the in-memory object.
    const QpModelRef<Probe> again = QpModelMapper::fromJson<Probe>(QJsonDocument::fromJson(QJsonDocument(written).toJson()).object());
    QVERIFY(again.has());
    QCOMPARE(QpModelMapper::value(*again, property).toString(), expected);
}

void TestModelMapping::archiveRoundTripAndDeterminism() {
    // A body with a value for every Probe member, including the largest quint64, a float, a null
    // list entry and base64 text.
    const QByteArray body =
        R"({"text":"t","number":1.5,"dict":{"b":[1,{"c":null}],"a":"x"},"list":["a",2],"integer":-3,"int32":7,)"
        R"("unsignedInteger":18446744073709551615,"flag":true,"real":0.1,"single":9.9,)"
        R"("item":{"name":"n","flag":true},"items":[{"name":"a"},null],"b64":"YWJj","payType":2})";
    const QpModelRef<Probe> model = mapBody(body);
    QVERIFY(model.has());
    const QByteArray bytes = QpModelMapper::archive(*model);
    QVERIFY(!bytes.isEmpty());
    // A second mapping of the same body archives to the same bytes, so equal content gives equal
    // archives.
    QCOMPARE(QpModelMapper::archive(*mapBody(body)), bytes);

    const QpModelRef<Probe> back = QpModelMapper::unarchive<Probe>(bytes);
    QVERIFY(back.has());
    QVERIFY(*back == *model);
    QCOMPARE(back->b64.toString(), u"abc");
    QCOMPARE(back->unsignedInteger, std::numeric_limits<quint64>::max());
    QCOMPARE(back->single, 9.9f);
    QVERIFY(back->items.isNull(1));
    QCOMPARE(back->head->status.toLongLong(), 200);
    // Archiving again what was read back gives the same bytes once more.
    QCOMPARE(QpModelMapper::archive(*back), bytes);

    const QpModelRef<Probe> changed = mapBody(QByteArray(body).replace("\"t\"", "\"u\""));
    QVERIFY(QpModelMapper::archive(*changed) != bytes);
    QVERIFY(QpModelMapper::unarchive(QByteArray("not an archive")).isNull());
    // Bytes of a Probe do not read back as another class: unarchive for QpModelCommonPkg returns
    // null, as it does for plain junk bytes.
    QVERIFY(QpModelMapper::unarchive<QpModelCommonPkg>(bytes).isNull());
}

void TestModelMapping::archiveIgnoresKeyOrderAndNumberForm() {
    // Same content with another key order and other number forms: 3 and 3.0, 2 and 2.0 compare and
    // archive the same.
    const QpModelRef<Probe> a = mapBody(R"({"dict":{"x":1,"y":2.0},"number":3,"text":"a"})");
    const QpModelRef<Probe> b = mapBody(R"({"text":"a","number":3.0,"dict":{"y":2,"x":1.0}})");
    QVERIFY(*a == *b);
    QCOMPARE(QpModelMapper::archive(*a), QpModelMapper::archive(*b));
}

void TestModelMapping::archiveOfAnswerWithTimesCleared() {
    const QByteArray first = R"({"head":{"status":200,"beginTime":100,"endTime":200},"body":{"a":[1,2]}})";
    const QByteArray second = R"({"head":{"status":200,"beginTime":300,"endTime":450},"body":{"a":[1,2]}})";
    QpModelRef<QpModelCommonPkg> x = QpModelMapper::fromJson<QpModelCommonPkg>(object(first));
    QpModelRef<QpModelCommonPkg> y = QpModelMapper::fromJson<QpModelCommonPkg>(object(second));
    // The head times are part of the archive, so two answers with the same body differ until both
    // times are zeroed through edit().
    QVERIFY(QpModelMapper::archive(*x) != QpModelMapper::archive(*y));
    for (QpModelRef<QpModelCommonPkg>* answer : {&x, &y}) {
        answer->edit().head.edit().beginTime = 0;
        answer->edit().head.edit().endTime = 0;
    }
    QCOMPARE(QpModelMapper::archive(*x), QpModelMapper::archive(*y));
}

void TestModelMapping::equalityAndHash() {
    const QByteArray body = R"({"text":"1","items":[{"name":"a"}],"item":{"name":"b"},"integer":2})";
    const QpModelRef<Probe> a = mapBody(body);
    const QpModelRef<Probe> b = mapBody(body);
    // Two distinct objects compared by value: the references compare equal too, and the hashes
    // agree.
    QVERIFY(a.get() != b.get());
    QVERIFY(*a == *b);
    QVERIFY(a == b);
    QCOMPARE(qHash(*a), qHash(*b));

    // Each of these changes one thing: text as the number 1 instead of "1", integer 3, an extra
    // null entry, a missing item.
    QVERIFY(!(*a == *mapBody(R"({"text":1,"items":[{"name":"a"}],"item":{"name":"b"},"integer":2})")));
    QVERIFY(!(*a == *mapBody(R"({"text":"1","items":[{"name":"a"}],"item":{"name":"b"},"integer":3})")));
    QVERIFY(!(*a == *mapBody(R"({"text":"1","items":[{"name":"a"},null],"item":{"name":"b"},"integer":2})")));
    QVERIFY(!(*a == *mapBody(R"({"text":"1","items":[{"name":"a"}],"integer":2})")));

    const QpModelRef<ProbeMoved> moved = QpModelMapper::fromJson<ProbeMoved>(object("{}"));
    const QpModelRef<Probe> plain = QpModelMapper::fromJson<Probe>(object("{}"));
    // Empty models of two classes differ, since the class is part of equality.
    QVERIFY(!(*moved == *plain));

    QSet<size_t> hashes{qHash(*a), qHash(*b)};
    QCOMPARE(hashes.size(), 1);
}

void TestModelMapping::valuesFromRowsAndArchives() {
    // A database row: texts, 64-bit integers and 32-bit integers by property name.
    const QpModelRef<Probe> row = QpModelMapper::fromValues<Probe>({
        {u"text"_s, u"a"_s},
        {u"number"_s, qint64(1234567890123)},
        {u"flag"_s, 1},
        {u"integer"_s, 5},
        {u"b64"_s, u"YWJj"_s},
        {u"dict"_s, QVariant()},
        {u"unknown"_s, 1},
    });
    QVERIFY(row.has());
    QCOMPARE(row->text.toString(), u"a");
    QCOMPARE(row->number.toLongLong(), 1234567890123);
    QVERIFY(row->flag);
    QCOMPARE(row->integer, 5);
    QCOMPARE(row->b64.toString(), u"YWJj");
    // A null QVariant leaves an object kind absent, and a name with no property is ignored.
    QVERIFY(row->dict.isAbsent());

    // Values follow the JSON rules: a null for the bool and a text for the unsigned member fail
    // the model.
    QVERIFY(QpModelMapper::fromValues<Probe>({{u"flag"_s, QVariant()}}).isNull());
    QVERIFY(QpModelMapper::fromValues<Probe>({{u"unsignedInteger"_s, u"5"_s}}).isNull());

    ProbeItem item;
    item.name = u"n"_s;
    // Nested models are handed in as general QpModelRef<QpModelObject> values, and an empty
    // reference in the list becomes a null slot.
    const QpModelRef<Probe> nested = QpModelMapper::fromValues<Probe>({
        {u"item"_s, QVariant::fromValue(QpModelRef<QpModelObject>(item))},
        {u"items"_s, QVariant::fromValue(QList<QpModelRef<QpModelObject>>{QpModelRef<QpModelObject>(item), {}})},
    });
    QVERIFY(nested.has());
    QCOMPARE(nested->item->name.toString(), u"n");
    QCOMPARE(nested->items.size(), 2);
    QVERIFY(nested->items.isNull(1));
    // A model of the wrong class for item fails the whole mapping.
    QVERIFY(QpModelMapper::fromValues<Probe>({{u"item"_s, QVariant::fromValue(QpModelRef<QpModelObject>(ProbeLine()))}})
                .isNull());

    // value() gives the list back in the same general form, null slot included.
    QCOMPARE(QpModelMapper::value(*nested, u"items").value<QList<QpModelRef<QpModelObject>>>().size(), 2);
    QCOMPARE(QpModelMapper::value(*row, u"number").toLongLong(), 1234567890123);
    QVERIFY(!QpModelMapper::value(*row, u"item").isValid());
}

void TestModelMapping::readingThroughAbsentModelsIsSafe() {
    // Reads through a null reference, a null nested model or an index out of range come back
    // absent, false or 0, so chains like these need no checks.
    const QpModelRef<Probe> none;
    QVERIFY(none.isNull());
    QVERIFY(none->item->name.isAbsent());
    QCOMPARE(none->items.size(), 0);
    QVERIFY(!none->items.at(5).flag);
    QVERIFY(none->items.first().name.isAbsent());
    QVERIFY(none->items.last().name.isAbsent());
    QVERIFY(none->head->status.isAbsent());
    QCOMPARE(none->head->status.toInt(), 0);
    QpModelList<ProbeItem> list;
    // On an absent list, edit() of a missing index gives nullptr, and removeAt or replace out of
    // range change nothing; the list stays absent.
    QVERIFY(list.edit(0) == nullptr);
    list.removeAt(3);
    list.replace(-1, ProbeItem());
    QVERIFY(list.isAbsent());
}

void TestModelMapping::copiesAreIndependent() {
    const QpModelRef<Probe> original = mapBody(R"({"item":{"name":"a"},"items":[{"name":"x"}]})");
    QpModelRef<Probe> copy = original;
    // A copy shares the object until the first edit(), which detaches it; the original keeps its
    // values.
    QCOMPARE(copy.get(), original.get());
    copy.edit().item.edit().name = u"b"_s;
    copy.edit().items.edit(0)->name = u"y"_s;
    copy.edit().items.prepend(ProbeItem());
    QCOMPARE(original->item->name.toString(), u"a");
    QCOMPARE(original->items.size(), 1);
    QCOMPARE(original->items.at(0).name.toString(), u"x");
    QCOMPARE(copy->item->name.toString(), u"b");
    // prepend moved the edited entry from index 0 to 1.
    QCOMPARE(copy->items.at(1).name.toString(), u"y");

    QpModelRef<Probe> created;
    // edit() on a null reference creates the object, and the nested item along with it.
    created.edit().item.edit().flag = true;
    QVERIFY(created->item->flag);
}

void TestModelMapping::failureLogHasNoValues() {
    QStringList lines;
    // The recorder captures every log line while two mappings fail, one on a null bool and one on
    // a text where a list of models is expected.
    QpLog::setRecorder([&lines](int, const QString& line) { lines.append(line); });
    QVERIFY(mapBody(R"({"text":"secret-token-123","flag":null})").isNull());
    QVERIFY(mapBody(R"({"text":"secret-token-456","items":"secret-items"})").isNull());
    QpLog::setRecorder({});
    const QString all = lines.join(u'\n');
    // The log must name the property and its key path but must hold none of the values that came
    // in.
    QVERIFY2(all.contains(u"flag") && all.contains(u"body.flag"), qPrintable(all));
    QVERIFY2(all.contains(u"items"), qPrintable(all));
    QVERIFY2(!all.contains(u"secret"), qPrintable(all));
}

void TestModelMapping::registryKnowsEveryClass() {
    // Lookup is by exact, case-sensitive name, and Probe, though declared here, is not among the
    // registered classes.
    QVERIFY(QpModelRegistry::classNamed(u"QpModelCommonPkg") == &QpModelCommonPkg::staticModelClass());
    QVERIFY(QpModelRegistry::classNamed(u"qpmodelcommonpkg") == nullptr);
    QVERIFY(QpModelRegistry::classNamed(u"Probe") == nullptr);
    QSet<QString> names;
    for (const QpModelClass* cls : QpModelRegistry::allClasses()) {
        // Each registered class must be valid and uniquely named, and create(), emptyInstance()
        // and clone() must each produce objects of that class, with matching typeid.
        QVERIFY2(cls->isValid(), qPrintable(cls->name()));
        QVERIFY2(!names.contains(cls->name()), qPrintable(cls->name()));
        names.insert(cls->name());
        const std::shared_ptr<QpModelObject> made = cls->create();
        QVERIFY2(&made->modelClass() == cls, qPrintable(cls->name()));
        const QpModelObject& object = *made;
        QVERIFY2(typeid(object) == cls->typeInfo(), qPrintable(cls->name()));
        QVERIFY2(&cls->emptyInstance().modelClass() == cls, qPrintable(cls->name()));
        QVERIFY(&made->clone()->modelClass() == cls);
    }
    const QpModelRef<QpModelObject> byName =
        QpModelMapper::fromJson(u"QpModelCommonPkg", object(R"({"head":{"status":301},"body":{}})"));
    QVERIFY(byName.as<QpModelCommonPkg>().has());
    QCOMPARE(byName.as<QpModelPkgBase>()->head->status.toInt(), 301);
    QVERIFY(QpModelMapper::fromJson(u"NoSuchModel", object("{}")).isNull());
}

void TestModelMapping::mapsOnSeveralThreadsAtOnce() {
    // Eight threads map the same answer at once, each into its own slot of results, so no two
    // write the same element; all are joined before any check.
    const QJsonObject answer = object(R"({"head":{"status":200},"body":{"count":3,"items":[{"name":"a"},{"name":"b"},null]}})");
    std::vector<QpModelRef<ProbeThreaded>> results(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, &answer, i] { results[i] = QpModelMapper::fromJson<ProbeThreaded>(answer); });
    for (std::thread& thread : threads)
        thread.join();
    for (const QpModelRef<ProbeThreaded>& result : results) {
        QVERIFY(result.has());
        QCOMPARE(result->count, 3);
        // Every result must equal the first, so concurrent mapping gives the same model each time.
        QVERIFY(*result == *results.front());
    }
}

QTEST_GUILESS_MAIN(TestModelMapping)
#include "tst_model_mapping.moc"
