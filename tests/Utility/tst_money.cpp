/*
 * Checks QpMoney, which holds an amount as a whole count of cents in a qint64, together with the
 * form helpers that show amounts. Text is read digit by digit with anything past two decimals
 * dropped, and numbers are rounded to the cent by a chosen rule. Products with a factor round
 * halves away from zero, and any result beyond the range clamps to plus or minus kMax. Written
 * amounts always show two decimals as text but the shortest form as a JSON number, and typed-field
 * text is held to eight whole digits and two decimals.
 */
#include "QpMoney.h"
#include "QpUtility.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
// Clamping goes to plus or minus this value, so the negative limit is -kMax, one above the lowest
// qint64.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
using Rounding = QpMoney::Rounding;
}

// Lets Rounding be a QTest data column that QFETCH can read back.
Q_DECLARE_METATYPE(QpMoney::Rounding)

// Amounts in cents: read from server numbers and typed text, scaled, written as text and JSON.
class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromText_data();
    void fromText();
    void fromNumber_data();
    void fromNumber();
    void times_data();
    void times();
    void written_data();
    void written();
    void typedText_data();
    void typedText();
    void typedAmountsWrittenExactly_data();
    void typedAmountsWrittenExactly();
    void sums();
};

// Reading stops at the first character that is neither an ASCII digit nor the first point. For
// example, "1.239" keeps 1 whole and the digits 2 and 3, drops the 9, and gives 123 cents, while
// "-1.239" drops toward zero to -123. A comma ends the number as a letter does, so "1,5" is 100.
// Text with no digit gives 0. A value too large for qint64 clamps to kMax or -kMax, and
// "92233720368547758.07" is exactly kMax.
void TestMoney::fromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("one decimal") << u"12.5"_s << 1250LL;
    QTest::newRow("third decimal dropped") << u"1.239"_s << 123LL;
    QTest::newRow("third decimal 9 dropped") << u"0.999"_s << 99LL;
    QTest::newRow("letters after the number") << u"12abc"_s << 1200LL;
    QTest::newRow("below one") << u"0.53"_s << 53LL;
    QTest::newRow("whole") << u"7"_s << 700LL;
    QTest::newRow("point first") << u".5"_s << 50LL;
    QTest::newRow("point last") << u"5."_s << 500LL;
    QTest::newRow("leading blanks") << u"  3.10"_s << 310LL;
    QTest::newRow("negative") << u"-0.05"_s << -5LL;
    QTest::newRow("negative dropped toward zero") << u"-1.239"_s << -123LL;
    QTest::newRow("comma is not a point") << u"1,5"_s << 100LL;
    QTest::newRow("second point ends it") << u"1.2.3"_s << 120LL;
    QTest::newRow("empty") << u""_s << 0LL;
    QTest::newRow("nothing") << QString() << 0LL;
    QTest::newRow("garbage") << u"abc"_s << 0LL;
    QTest::newRow("only a point") << u"."_s << 0LL;
    QTest::newRow("only a sign") << u"-"_s << 0LL;
    QTest::newRow("full-width digits") << u"１２"_s << 0LL;
    QTest::newRow("largest") << u"92233720368547758.07"_s << kMax;
    QTest::newRow("huge clamped") << u"99999999999999999999999"_s << kMax;
    QTest::newRow("huge negative clamped") << u"-99999999999999999999999"_s << -kMax;
}

void TestMoney::fromText() {
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    QCOMPARE(QpMoney::fromText(text).cents(), cents);
}

// HalfAwayFromZero rounds to the nearest cent and moves halves off zero, so 0.125 gives 13 and
// -0.125 gives -13. Truncate drops everything past the cent toward zero, so 2.675 gives 267 and
// -1.239 gives -123. Values past the range clamp to kMax or -kMax, but not-a-number and infinity
// give 0.
void TestMoney::fromNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<qint64>("cents");
    const Rounding half = Rounding::HalfAwayFromZero;
    const Rounding cut = Rounding::Truncate;
    QTest::newRow("two decimals") << 19.99 << half << 1999LL;
    QTest::newRow("one decimal") << 12.5 << half << 1250LL;
    QTest::newRow("half up") << 0.125 << half << 13LL;
    QTest::newRow("half away below zero") << -0.125 << half << -13LL;
    // 2.675 is stored as 2.67499999...; the server wrote 2.675.
    QTest::newRow("half by the decimal digits") << 2.675 << half << 268LL;
    QTest::newRow("half of a cent") << 0.005 << half << 1LL;
    QTest::newRow("below half a cent") << 0.0049 << half << 0LL;
    QTest::newRow("truncated") << 2.675 << cut << 267LL;
    QTest::newRow("truncated 9") << 1.999 << cut << 199LL;
    QTest::newRow("truncated below zero") << -1.239 << cut << -123LL;
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << half << 30LL;
    // The widened float is about 19.8999996, which is nearer 1990 cents than 1989.
    QTest::newRow("single precision widened") << double(19.9f) << half << 1990LL;
    // This value is above 2^24, where a float cannot hold every whole number, so a conversion
    // through float would lose the last unit here.
    QTest::newRow("beyond single precision") << 16777217.01 << half << 1677721701LL;
    QTest::newRow("zero") << 0.0 << half << 0LL;
    QTest::newRow("negative zero") << -0.0 << half << 0LL;
    QTest::newRow("tiny") << 1e-300 << half << 0LL;
    QTest::newRow("huge clamped") << 1e300 << half << kMax;
    QTest::newRow("huge negative clamped") << -1e300 << cut << -kMax;
    QTest::newRow("not a number") << std::nan("") << half << 0LL;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << half << 0LL;
}

void TestMoney::fromNumber() {
    QFETCH(double, value);
    QFETCH(Rounding, rounding);
    QFETCH(qint64, cents);
    QCOMPARE(QpMoney::fromNumber(value, rounding).cents(), cents);
}

// Each row multiplies a cent count by a factor and rounds half away from zero. For example, 12345
// × 1.5 = 18517.5 gives 18518, and 1 × 0.5 gives 1 while 1 × 0.49 gives 0. Products past the range
// clamp to kMax or -kMax, and a factor that is not a number gives 0.
void TestMoney::times_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<double>("factor");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("discount") << 1000LL << 0.85 << 850LL;
    // 19.90 x 0.85 = 16.915: the binary product 1691.4999... must not lose the half.
    QTest::newRow("discount half away") << 1990LL << 0.85 << 1692LL;
    QTest::newRow("negative half away") << -1990LL << 0.85 << -1692LL;
    QTest::newRow("half a cent") << 1LL << 0.5 << 1LL;
    QTest::newRow("below half a cent") << 1LL << 0.49 << 0LL;
    QTest::newRow("negative factor") << 1250LL << -1.0 << -1250LL;
    QTest::newRow("quantity") << 333LL << 3.0 << 999LL;
    QTest::newRow("one and a half") << 12345LL << 1.5 << 18518LL;
    QTest::newRow("zero factor") << 1000LL << 0.0 << 0LL;
    // kMax times 1e-40 is about 9.2e-22 cents, far below half a cent, so it rounds to 0.
    QTest::newRow("tiny factor") << kMax << 1e-40 << 0LL;
    QTest::newRow("huge clamped") << kMax << 2.0 << kMax;
    QTest::newRow("huge factor clamped") << 1LL << 1e300 << kMax;
    QTest::newRow("huge negative clamped") << -kMax << 10.0 << -kMax;
    QTest::newRow("not a number") << 1000LL << std::nan("") << 0LL;
}

void TestMoney::times() {
    QFETCH(qint64, cents);
    QFETCH(double, factor);
    QFETCH(qint64, expected);
    QCOMPARE(QpMoney::fromCents(cents).times(factor).cents(), expected);
}

// The text form always has two decimals, while QJsonDocument writes the number without trailing
// zeros. So 1250 cents is "12.50" as text but 12.5 in JSON, and -100 is "-1.00" but -1. The two
// largest rows leave json empty and skip the JSON checks.
void TestMoney::written_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("json");   // as a JSON document writes it; empty: not checked
    QTest::newRow("one decimal") << 1250LL << u"12.50"_s << u"12.5"_s;
    QTest::newRow("two decimals") << 199999LL << u"1999.99"_s << u"1999.99"_s;
    QTest::newRow("one cent") << 1LL << u"0.01"_s << u"0.01"_s;
    QTest::newRow("negative cents") << -5LL << u"-0.05"_s << u"-0.05"_s;
    QTest::newRow("negative whole") << -100LL << u"-1.00"_s << u"-1"_s;
    QTest::newRow("zero") << 0LL << u"0.00"_s << u"0"_s;
    QTest::newRow("large") << 123456789012345LL << u"1234567890123.45"_s << u"1234567890123.45"_s;
    QTest::newRow("largest") << kMax << u"92233720368547758.07"_s << QString();
    QTest::newRow("largest negative") << -kMax << u"-92233720368547758.07"_s << QString();
}

void TestMoney::written() {
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QFETCH(QString, json);
    const QpMoney money = QpMoney::fromCents(cents);
    QCOMPARE(money.toString(), text);
    QVERIFY(money.toJson().isDouble());
    if (!json.isEmpty()) {
        // A QJsonDocument needs an array or an object at its top, so the single number is wrapped
        // in an array and compared with brackets around it.
        const QByteArray written = QJsonDocument(QJsonArray{money.toJson()}).toJson(QJsonDocument::Compact);
        QCOMPARE(QString::fromUtf8(written), u"["_s + json + u"]"_s);
        QCOMPARE(QpMoney::fromNumber(money.toJson().toDouble()), money);   // read back unchanged
    }
    // The amount functions of the forms show the same text.
    if (qAbs(cents) < (1LL << 53)) QCOMPARE(QpAmountStringFromDouble(double(cents) / 100.0), text);
}

// What an amount field takes: eight whole digits and two decimals at most, and the steps of typing them.
void TestMoney::typedText_data() {
    // Empty text, a lone point and a trailing point are taken, so a field can pass through them
    // while typing. A sign, blank, comma, letter, full-width digit, second point or third decimal
    // is refused. So is a ninth whole digit, even with cents after it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("empty") << u""_s << true;
    QTest::newRow("only a point") << u"."_s << true;
    QTest::newRow("point last") << u"12."_s << true;
    QTest::newRow("point first") << u".5"_s << true;
    QTest::newRow("two decimals") << u"12.34"_s << true;
    QTest::newRow("eight whole digits") << u"99999999"_s << true;
    QTest::newRow("the largest") << u"99999999.99"_s << true;
    QTest::newRow("nine whole digits") << u"123456789"_s << false;
    QTest::newRow("nine whole digits with cents") << u"100000000.00"_s << false;
    QTest::newRow("fifteen whole digits") << u"123456789012345.67"_s << false;
    QTest::newRow("third decimal") << u"1.234"_s << false;
    QTest::newRow("second point") << u"1.2."_s << false;
    QTest::newRow("letter") << u"12a"_s << false;
    QTest::newRow("sign") << u"-5"_s << false;
    QTest::newRow("blank") << u"1 2"_s << false;
    QTest::newRow("comma") << u"1,5"_s << false;
    QTest::newRow("full-width digit") << u"１２"_s << false;
}

void TestMoney::typedText() {
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QCOMPARE(QpMoney::isTypedText(text), taken);
    // Whatever an amount field takes lies within the typed range.
    if (taken) QVERIFY(!QpMoney::fromText(text).exceedsTyped());
}

// Every amount a field takes is written as a JSON number whose text is the amount to the cent, and read
// back unchanged; the largest one too. Beyond the typed range the check says so.
void TestMoney::typedAmountsWrittenExactly_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("json");
    QTest::newRow("one cent") << 1LL << u"0.01"_s;
    QTest::newRow("a typical amount") << 1234567LL << u"12345.67"_s;
    QTest::newRow("cents near the top") << 9999999901LL << u"99999999.01"_s;
    QTest::newRow("the largest") << 9999999999LL << u"99999999.99"_s;
}

void TestMoney::typedAmountsWrittenExactly() {
    QFETCH(qint64, cents);
    QFETCH(QString, json);
    const QpMoney money = QpMoney::fromCents(cents);
    QVERIFY(!money.exceedsTyped());
    const QByteArray written = QJsonDocument(QJsonArray{money.toJson()}).toJson(QJsonDocument::Compact);
    QCOMPARE(QString::fromUtf8(written), u"["_s + json + u"]"_s);
    QCOMPARE(QpMoney::fromNumber(money.toJson().toDouble()), money);
    // The same JSON text also parses back through fromText, so both ways of reading agree on these
    // amounts.
    QCOMPARE(QpMoney::fromText(json), money);

    // typedMaximum is 99999999.99, and one cent past it already exceeds the typed range.
    QCOMPARE(QpMoney::typedMaximum(), QpMoney::fromCents(9999999999));
    QVERIFY(QpMoney::fromCents(9999999999 + 1).exceedsTyped());
    QVERIFY(QpMoney::fromText(u"123456789012345.67"_s).exceedsTyped());
    QVERIFY(!QpMoney::fromText(u"-123456789012345.67"_s).exceedsTyped());   // a negative amount is refused as such
}

void TestMoney::sums() {
    // Ten times 0.10 is 1.00 exactly, unlike ten double additions.
    QpMoney total;
    // Each fromNumber(0.1) rounds to exactly 10 cents before adding, so no binary error builds up
    // across the ten additions.
    for (int i = 0; i < 10; ++i) total += QpMoney::fromNumber(0.1);
    QCOMPARE(total, QpMoney::fromCents(100));
    // 100 cents minus 30 is 70, written with two decimals as "0.70".
    QCOMPARE((total - QpMoney::fromText(u"0.3"_s)).toString(), u"0.70"_s);
    QCOMPARE((-total).toString(), u"-1.00"_s);
    QVERIFY(QpMoney::fromText(u"0.3"_s) < total);
    QVERIFY(QpMoney().isZero());
    // The forms' amount functions round halves away by the decimal digits, as the helper does.
    QCOMPARE(QpAmountStringFromDouble(2.675), u"2.68"_s);
    // The text "0.125" rounds to the cent just as a double would, giving 0.13, and the double
    // -0.125 gives -0.13.
    QCOMPARE(QpAmountString(QVariant(u"0.125"_s)), u"0.13"_s);
    QCOMPARE(QpAmountString(QVariant(-0.125)), u"-0.13"_s);
}

QTEST_MAIN(TestMoney)
#include "tst_money.moc"
