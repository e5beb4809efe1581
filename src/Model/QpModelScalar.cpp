/*
 * Reads numbers, booleans and Base64 text without any locale, matching digits as ASCII 0-9 only.
 * The text readers skip blanks and a sign, take the longest leading match and ignore the rest. The
 * JSON readers keep integral doubles as exact integers and otherwise truncate, clamp or print in
 * shortest form.
 */
#include "QpModelScalar.h"

#include <QStringDecoder>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

qsizetype skipBlanks(QStringView text, qsizetype i) {
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

// ASCII digits only, unlike QChar::isDigit, so digits of other scripts end a number.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int base64Digit(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c - u'A';
    if (c >= u'a' && c <= u'z') return c - u'a' + 26;
    if (c >= u'0' && c <= u'9') return c - u'0' + 52;
    if (c == u'+') return 62;
    if (c == u'/') return 63;
    return -1;
}

}  // namespace

qint64 QpModelScalar::leadingInteger(QStringView text) {
    qsizetype i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    quint64 magnitude = 0;
    // A negative number may reach one past kMax, so "-9223372036854775808" reads as kMin exactly.
    const quint64 limit = negative ? quint64(kMax) + 1 : quint64(kMax);
    bool overflow = false;
    for (; i < text.size() && isDigit(text.at(i)); ++i) {
        const quint64 digit = quint64(text.at(i).unicode() - u'0');
        // Tests whether magnitude * 10 + digit would exceed limit, without overflowing; once it
        // trips, the remaining digits are still consumed but ignored, and the result clamps.
        if (overflow || magnitude > (limit - digit) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow)
        return negative ? kMin : kMax;
    // 0 - magnitude wraps in unsigned arithmetic, so a magnitude of 2^63 still converts to kMin.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

double QpModelScalar::leadingDouble(QStringView text) {
    qsizetype i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // Collects the accepted characters as ASCII so that from_chars parses them independent of
    // locale.
    QVarLengthArray<char, 64> digits;
    bool mantissa = false;
    for (; i < text.size() && isDigit(text.at(i)); ++i, mantissa = true)
        digits.append(char(text.at(i).unicode()));
    if (i < text.size() && text.at(i) == u'.') {
        digits.append('.');
        for (++i; i < text.size() && isDigit(text.at(i)); ++i, mantissa = true)
            digits.append(char(text.at(i).unicode()));
    }
    // With no digit before or after the point, as in "." or "-", the result is 0.
    if (!mantissa)
        return 0.0;
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        QVarLengthArray<char, 8> exponent;
        exponent.append('e');
        if (j < text.size() && (text.at(j) == u'+' || text.at(j) == u'-'))
            exponent.append(char(text.at(j++).unicode()));
        // The exponent is kept only when a digit follows: "2e" and "2e+" read as 2.
        if (j < text.size() && isDigit(text.at(j))) {
            for (; j < text.size() && isDigit(text.at(j)); ++j)
                exponent.append(char(text.at(j).unicode()));
            digits.append(exponent.constData(), exponent.size());
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    // Beyond the range of a double there is no number to read ("1e999"), and an underflow reads as 0:
    // from_chars leaves the value untouched (0) on both.
    if (result.ec == std::errc::result_out_of_range)
        return 0.0;
    return negative ? -value : value;
}

bool QpModelScalar::textBool(QStringView text) {
    qsizetype i = skipBlanks(text, 0);
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    // Leading zeros are skipped, so "0", "-00" and empty text read as false while "007" reads as
    // true.
    while (i < text.size() && text.at(i) == u'0')
        ++i;
    if (i >= text.size())
        return false;
    const char16_t c = text.at(i).unicode();
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

qint64 QpModelScalar::integerOf(const QJsonValue& number) {
    if (number.isBool())
        return number.toBool() ? 1 : 0;
    if (!number.isDouble())
        return 0;
    const double d = number.toDouble();
    const qint64 exact = number.toInteger(0);
    // toInteger gives the value when the double is an exact integer, so 3.0 returns 3; otherwise
    // the checks below truncate toward zero, 2.7 giving 2 and -2.7 giving -2.
    if (double(exact) == d)
        return exact;
    if (std::isnan(d))
        return 0;
    if (d >= 9223372036854775807.0)
        return kMax;
    if (d <= -9223372036854775808.0)
        return kMin;
    return qint64(d);
}

QString QpModelScalar::numberText(const QJsonValue& number) {
    if (number.isBool())
        return number.toBool() ? u"1"_s : u"0"_s;
    const double d = number.toDouble();
    const qint64 exact = number.toInteger(0);
    // Integral doubles print without a fraction (3.0 gives "3"); a value that is not a number
    // reads as 0 and gives "0".
    if (double(exact) == d)
        return QString::number(exact);
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> QpModelScalar::decodeBase64Text(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4);
    quint32 accumulator = 0;
    int bits = 0;
    for (const QChar c : text) {
        if (c == u'=')
            break;
        const int digit = base64Digit(c.unicode());
        if (digit < 0)
            continue;
        // Each digit adds 6 bits, and a byte is emitted whenever 8 are pending. Four digits (24
        // bits) give three bytes, and fewer than 8 trailing bits are dropped. Only the low bits of
        // the accumulator are ever read.
        accumulator = (accumulator << 6) | quint32(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.append(char((accumulator >> bits) & 0xFF));
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}
