/*
 * Drives QpJsonAssert::difference with rows of a received body, an expected object and the text
 * the difference must contain. A row that agrees must give an empty string. A row that differs
 * must give a message containing the row's text, which names the path of the mismatch and both
 * values with their JSON types. When the received body parses to an object, the overload taking a
 * parsed object must give exactly the same string.
 */
#include "QpJsonAssert.h"
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

// The body comparison of the tests: keys, values and JSON types count, the order of keys does not.
class TestJsonAssert : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void comparesBodiesAsJson_data();
    void comparesBodiesAsJson();
};

void TestJsonAssert::comparesBodiesAsJson_data() {
    QTest::addColumn<QByteArray>("sent");       // the body as it came over the wire
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("difference");    // empty when they agree
    QTest::newRow("same keys in another order")
        << QByteArray(R"({"b":"2","a":1,"c":{"y":null,"x":[1,"t"]}})")
        << QByteArray(R"({"a":1,"b":"2","c":{"x":[1,"t"],"y":null}})") << QString();
    // Numbers are compared by value, not by how they are written: 4.0 equals 4 and 12.50 equals
    // 12.5.
    QTest::newRow("number written as a whole or with a fraction")
        << QByteArray(R"({"a":4.0,"b":12.50})") << QByteArray(R"({"a":4,"b":12.5})") << QString();
    QTest::newRow("text where a number is expected")
        << QByteArray(R"({"os":"2"})") << QByteArray(R"({"os":2})") << u"os: expected number 2, got text \"2\""_s;
    QTest::newRow("number where text is expected")
        << QByteArray(R"({"os":2})") << QByteArray(R"({"os":"2"})") << u"os: expected text \"2\", got number 2"_s;
    // Two doubles that differ only far after the point: the message prints each with 17
    // significant digits, so 89.9 shows as 89.900000000000006 and the two stay apart in the text.
    QTest::newRow("other number") << QByteArray(R"({"price":89.9})") << QByteArray(R"({"price":89.90000152587890625})")
                                  << u"price: expected number 89.900001525878906, got number 89.900000000000006"_s;
    QTest::newRow("boolean for a number") << QByteArray(R"({"flag":true})") << QByteArray(R"({"flag":1})")
                                          << u"flag: expected number 1, got true"_s;
    // A key holding null and a missing key are two different things, in either direction.
    QTest::newRow("null for absent") << QByteArray(R"({"a":null})") << QByteArray(R"({})")
                                     << u"a: expected no such key, got null"_s;
    QTest::newRow("absent for null") << QByteArray(R"({})") << QByteArray(R"({"a":null})")
                                     << u"a: expected null, got nothing (absent)"_s;
    QTest::newRow("empty list for null") << QByteArray(R"({"products":[]})") << QByteArray(R"({"products":null})")
                                         << u"products: expected null, got array []"_s;
    QTest::newRow("nested value") << QByteArray(R"({"head":{"id":"a","os":"2"}})")
                                  << QByteArray(R"({"head":{"os":"2","id":"b"}})")
                                  << u"head.id: expected text \"b\", got text \"a\""_s;
    // Arrays are compared item by item in order, and the path names the index and key of the first
    // mismatch.
    QTest::newRow("array items in another order") << QByteArray(R"({"list":[{"id":2},{"id":1}]})")
                                                  << QByteArray(R"({"list":[{"id":1},{"id":2}]})")
                                                  << u"list[0].id: expected number 1, got number 2"_s;
    QTest::newRow("array too long") << QByteArray(R"({"list":[1,2,3]})") << QByteArray(R"({"list":[1,2]})")
                                    << u"list: expected 2 items, got 3"_s;
    // Both a JSON array and text that is not JSON give the same message.
    QTest::newRow("not an object") << QByteArray(R"([1])") << QByteArray(R"({})") << u"not one JSON object"_s;
    QTest::newRow("not JSON") << QByteArray("a=1&b=2") << QByteArray(R"({})") << u"not one JSON object"_s;
}

void TestJsonAssert::comparesBodiesAsJson() {
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, expected);
    QFETCH(QString, difference);
    const QJsonObject expectedObject = QJsonDocument::fromJson(expected).object();
    const QString found = QpJsonAssert::difference(sent, expectedObject);
    // Contains, not equality, so the message may carry more than the row's text; on failure the
    // whole message is printed.
    if (difference.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.contains(difference), qPrintable(found));
    // The same answer for the body already read as JSON.
    const QJsonDocument parsed = QJsonDocument::fromJson(sent);
    // Rows whose body is no object, the last two, skip this second check.
    if (parsed.isObject())
        QCOMPARE(QpJsonAssert::difference(parsed.object(), expectedObject), found);
}

QTEST_GUILESS_MAIN(TestJsonAssert)
#include "tst_json_assert.moc"
