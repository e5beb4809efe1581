/*
 * Table-driven checks of the free functions in QpUtility that trim text, turn variants into
 * integer and amount text, and validate form input such as mobile numbers, emails, passwords,
 * codes and lengths. Each check function fetches one row and compares the function's answer with
 * the expected columns. Several rows run two related functions against the same input.
 */
#include "QpUtility.h"
#include <QtTest>

using namespace Qt::StringLiterals;

// The plain functions the forms of every screen use.
class TestUtilityFunctions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trimString_data();
    void trimString();
    void intString_data();
    void intString();
    void amountString_data();
    void amountString();
    void mobileNumber_data();
    void mobileNumber();
    void email_data();
    void email();
    void passwordPair_data();
    void passwordPair();
    void verifyCodeAndNotEmpty_data();
    void verifyCodeAndNotEmpty();
    void lengthLimits_data();
    void lengthLimits();
};

// Only leading and trailing white space is removed, tabs and line ends included, and inner blanks
// stay.
void TestUtilityFunctions::trimString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << QString() << u""_s;
    QTest::newRow("blanks and line ends") << u" \t 上海 市\r\n "_s << u"上海 市"_s;
    QTest::newRow("inner kept") << u"a  b"_s << u"a  b"_s;
    QTest::newRow("only blanks") << u" \n "_s << u""_s;
}

void TestUtilityFunctions::trimString() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(QpTrimString(text), expected);
    // QpSafeString gives the same text as QpTrimString, and a null input comes back as an empty
    // string that is not null.
    QCOMPARE(QpSafeString(text), expected);
    QVERIFY(!QpSafeString(text).isNull());   // safe to put into a dictionary
}

// Numbers and numeric text are cut, never rounded, so 12.9 and "12.7" both give 12, and the JSON
// number 9.8 gives 9. Text may start with blanks and end with other characters, as "8件" gives 8.
// Text without leading digits, an empty string, a JSON null or an absent value gives "0".
void TestUtilityFunctions::intString_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << QVariant() << u"0"_s;
    QTest::newRow("int") << QVariant(42) << u"42"_s;
    QTest::newRow("negative") << QVariant(-7) << u"-7"_s;
    QTest::newRow("double truncated") << QVariant(12.9) << u"12"_s;
    QTest::newRow("long id") << QVariant(qint64(12345678901)) << u"12345678901"_s;
    QTest::newRow("text") << QVariant(u"  305"_s) << u"305"_s;
    QTest::newRow("text with fraction") << QVariant(u"12.7"_s) << u"12"_s;
    QTest::newRow("text with tail") << QVariant(u"8件"_s) << u"8"_s;
    QTest::newRow("text not a number") << QVariant(u"abc"_s) << u"0"_s;
    QTest::newRow("empty text") << QVariant(u""_s) << u"0"_s;
    QTest::newRow("json number") << QVariant(QJsonValue(9.8)) << u"9"_s;
    QTest::newRow("json text") << QVariant(QJsonValue(u"15"_s)) << u"15"_s;
    QTest::newRow("json null") << QVariant(QJsonValue(QJsonValue::Null)) << u"0"_s;
    QTest::newRow("json absent") << QVariant(QJsonValue(QJsonValue::Undefined)) << u"0"_s;
}

void TestUtilityFunctions::intString() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(QpIntString(value), expected);
}

// Every result carries two decimals. Text is read past leading blanks with any tail ignored, and
// "0.125001" shows it is rounded to the nearest cent, not cut. Unreadable text and a JSON null
// give "0.00".
void TestUtilityFunctions::amountString_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << QVariant() << u"0.00"_s;
    QTest::newRow("int") << QVariant(12) << u"12.00"_s;
    QTest::newRow("double") << QVariant(3.5) << u"3.50"_s;
    QTest::newRow("sum of tenths") << QVariant(0.1 + 0.2) << u"0.30"_s;
    // A single-precision value would show 16777217 as 16777216.00.
    QTest::newRow("large amount to the cent") << QVariant(16777217.01) << u"16777217.01"_s;
    QTest::newRow("text") << QVariant(u"99.9"_s) << u"99.90"_s;
    QTest::newRow("text rounds up") << QVariant(u"0.125001"_s) << u"0.13"_s;
    QTest::newRow("text with tail") << QVariant(u" 15.5元"_s) << u"15.50"_s;
    QTest::newRow("text not a number") << QVariant(u"--"_s) << u"0.00"_s;
    QTest::newRow("negative") << QVariant(-2.5) << u"-2.50"_s;
    QTest::newRow("json number") << QVariant(QJsonValue(1999.9)) << u"1999.90"_s;
    QTest::newRow("json text") << QVariant(QJsonValue(u"0.5"_s)) << u"0.50"_s;
    QTest::newRow("json null") << QVariant(QJsonValue(QJsonValue::Null)) << u"0.00"_s;
}

void TestUtilityFunctions::amountString() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(QpAmountString(value), expected);
    // Only values held as a double also go through QpAmountStringFromDouble. Ints, text and
    // QJsonValue entries are skipped because their type id is not Double.
    if (value.typeId() == QMetaType::Double) QCOMPARE(QpAmountStringFromDouble(value.toDouble()), expected);
}

// Valid means exactly eleven ASCII digits with a 1 first. Ten or twelve digits, any letter or
// blank, and full-width digits are refused.
void TestUtilityFunctions::mobileNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("11 digits from 1") << u"13800138000"_s << true;
    QTest::newRow("11 digits from 2") << u"23800138000"_s << false;
    QTest::newRow("10 digits from 1") << u"1380013800"_s << false;
    QTest::newRow("12 digits from 1") << u"138001380001"_s << false;
    QTest::newRow("empty") << u""_s << false;
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("letter inside") << u"1380013800a"_s << false;
    QTest::newRow("inner blank") << u"138 00138000"_s << false;
    QTest::newRow("full-width digits") << u"１３８００１３８０００"_s << false;
}

void TestUtilityFunctions::mobileNumber() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(QpIsValidMobileNumber(text), valid);
}

// The whole text must be the address, so a leading blank or trailing words fail. The part before @
// may hold + and %, and the domain needs a dot. Its last label may have four letters but not five.
void TestUtilityFunctions::email_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << u"li.wei@example.com"_s << true;
    QTest::newRow("plus and percent") << u"a+b%c@mail.example.cn"_s << true;
    QTest::newRow("four-letter domain") << u"x@y.info"_s << true;
    QTest::newRow("five-letter domain") << u"x@y.museum"_s << false;
    QTest::newRow("no at") << u"example.com"_s << false;
    QTest::newRow("no dot after at") << u"x@localhost"_s << false;
    QTest::newRow("leading blank") << u" x@y.com"_s << false;
    QTest::newRow("trailing text") << u"x@y.com is mine"_s << false;
    QTest::newRow("empty") << u""_s << false;
    QTest::newRow("nothing") << QString() << false;
}

void TestUtilityFunctions::email() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(QpIsValidEmail(text), valid);
}

// The pair must match exactly, case included, and be 1 to 32 characters long. A 32-character pair
// passes, while a 33-character pair or an empty pair fails.
void TestUtilityFunctions::passwordPair_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("valid");
    const QString p32(32, u'a');
    const QString p33(33, u'a');
    QTest::newRow("equal") << u"abc123"_s << u"abc123"_s << true;
    QTest::newRow("one character") << u"a"_s << u"a"_s << true;
    QTest::newRow("32 characters") << p32 << p32 << true;
    QTest::newRow("33 characters") << p33 << p33 << false;
    QTest::newRow("both empty") << u""_s << u""_s << false;
    QTest::newRow("different") << u"abc123"_s << u"abc124"_s << false;
    QTest::newRow("case differs") << u"Abc"_s << u"abc"_s << false;
}

void TestUtilityFunctions::passwordPair() {
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(bool, valid);
    QCOMPARE(QpIsValidPasswordPair(password, confirmation), valid);
}

// Four digits make a valid code, and three or five fail. The not-empty check counts a single blank
// as text, so it does not trim first.
void TestUtilityFunctions::verifyCodeAndNotEmpty_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("code");
    QTest::addColumn<bool>("notEmpty");
    QTest::newRow("four digits") << u"1234"_s << true << true;
    QTest::newRow("three") << u"123"_s << false << true;
    QTest::newRow("five") << u"12345"_s << false << true;
    QTest::newRow("empty") << u""_s << false << false;
    QTest::newRow("nothing") << QString() << false << false;
    QTest::newRow("one blank") << u" "_s << false << true;
}

void TestUtilityFunctions::verifyCodeAndNotEmpty() {
    QFETCH(QString, text);
    QFETCH(bool, code);
    QFETCH(bool, notEmpty);
    QCOMPARE(QpIsValidVerifyCode(text), code);
    QCOMPARE(QpIsNotEmpty(text), notEmpty);
}

// A missing value fails both limits even when empty is allowed, while a null QString counts as the
// empty string. Length is counted in QString characters: 32 copies of 字 pass the 32 limit and 256
// x's pass the 256 limit, and one more fails each.
void TestUtilityFunctions::lengthLimits_data() {
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<bool>("allowEmpty");
    QTest::addColumn<bool>("within32");
    QTest::addColumn<bool>("within256");
    using Text = std::optional<QString>;
    QTest::newRow("empty allowed") << Text(u""_s) << true << true << true;
    QTest::newRow("empty refused") << Text(u""_s) << false << false << false;
    QTest::newRow("missing, empty allowed") << Text() << true << false << false;
    QTest::newRow("missing, empty refused") << Text() << false << false << false;
    QTest::newRow("null string counts as empty") << Text(QString()) << true << true << true;
    QTest::newRow("32") << Text(QString(32, u'字')) << false << true << true;
    QTest::newRow("33") << Text(QString(33, u'x')) << false << false << true;
    QTest::newRow("256") << Text(QString(256, u'x')) << true << false << true;
    QTest::newRow("257") << Text(QString(257, u'x')) << true << false << false;
}

// Both limits are checked on every row with the same allowEmpty flag, so a row such as "33" shows
// where one limit fails and the other still holds.
void TestUtilityFunctions::lengthLimits() {
    QFETCH(std::optional<QString>, text);
    QFETCH(bool, allowEmpty);
    QFETCH(bool, within32);
    QFETCH(bool, within256);
    QCOMPARE(QpIsLengthWithin32(text, allowEmpty), within32);
    QCOMPARE(QpIsLengthWithin256(text, allowEmpty), within256);
}

QTEST_MAIN(TestUtilityFunctions)
#include "tst_utility_functions.moc"
