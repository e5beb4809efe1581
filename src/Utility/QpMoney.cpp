#include "QpMoney.h"
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kMaxCents = std::numeric_limits<qint64>::max();
// Wide enough for cents times the 17 significant digits of a double factor.
using Wide = unsigned __int128;

// A decimal number: its digits and how many of them stand before the point (negative when zeros
// follow the point first, larger than the digit count when zeros end the whole part).
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;
};

// The shortest decimal form of a finite double, the digits a server or a literal wrote.
Decimal decimalOf(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const std::string scientific(text, result.ptr);   // "-1.2345e+02"
    Decimal decimal;
    std::size_t i = 0;
    if (scientific[i] == '-') {
        decimal.negative = true;
        ++i;
    }
    for (; i < scientific.size() && scientific[i] != 'e'; ++i)
        if (scientific[i] != '.') decimal.digits.push_back(scientific[i]);
    decimal.pointPosition = std::stoi(scientific.substr(i + 1)) + 1;
    return decimal;
}

qint64 clamped(Wide magnitude, bool negative) {
    const qint64 cents = magnitude > Wide(kMaxCents) ? kMaxCents : qint64(magnitude);
    return negative ? -cents : cents;
}

// The number in cents, rounded as asked and clamped to the range of cents.
qint64 centsOf(const Decimal& decimal, QpMoney::Rounding rounding) {
    const int size = int(decimal.digits.size());
    auto digitAt = [&](int index) { return index >= 0 && index < size ? decimal.digits[index] - '0' : 0; };
    const int centDigits = decimal.pointPosition + 2;   // the digits down to the cents
    Wide magnitude = 0;
    for (int i = 0; i < centDigits && magnitude <= Wide(kMaxCents); ++i) magnitude = magnitude * 10 + digitAt(i);
    if (rounding == QpMoney::Rounding::HalfAwayFromZero && digitAt(centDigits) >= 5) ++magnitude;
    return clamped(magnitude, decimal.negative);
}
}

QpMoney QpMoney::fromNumber(double value, Rounding rounding) {
    if (!std::isfinite(value)) return {};
    return QpMoney(centsOf(decimalOf(value), rounding));
}

QpMoney QpMoney::fromText(const QString& text) {
    Decimal decimal;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype at) { return at < n && text.at(at) >= u'0' && text.at(at) <= u'9'; };
    while (i < n && text.at(i).isSpace()) ++i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) decimal.negative = text.at(i++) == u'-';
    for (; isDigit(i); ++i) decimal.digits.push_back(char(text.at(i).unicode()));
    decimal.pointPosition = int(decimal.digits.size());
    if (i < n && text.at(i) == u'.')
        for (++i; isDigit(i); ++i) decimal.digits.push_back(char(text.at(i).unicode()));
    return QpMoney(centsOf(decimal, Rounding::Truncate));
}

bool QpMoney::isTypedText(QStringView text) {
    qsizetype whole = 0;
    qsizetype fraction = 0;
    bool point = false;
    for (QChar c : text) {
        if (c == u'.') {
            if (point) return false;
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            ++(point ? fraction : whole);
        } else {
            return false;
        }
    }
    return whole <= kTypedWholeDigits && fraction <= 2;
}

QpMoney QpMoney::times(double factor) const {
    if (!std::isfinite(factor) || m_cents == 0) return {};
    const Decimal decimal = decimalOf(factor);
    Wide digits = 0;
    for (char c : decimal.digits) digits = digits * 10 + (c - '0');
    const bool negative = (m_cents < 0) != decimal.negative;
    Wide magnitude = Wide(m_cents < 0 ? quint64(0) - quint64(m_cents) : quint64(m_cents)) * digits;
    // factor = digits x 10^exponent
    int exponent = decimal.pointPosition - int(decimal.digits.size());
    for (; exponent > 0 && magnitude <= Wide(kMaxCents); --exponent) magnitude *= 10;
    if (exponent < 0) {
        if (exponent < -38) return {};   // below half a cent for every amount
        Wide divisor = 1;
        for (; exponent < 0; ++exponent) divisor *= 10;
        const Wide remainder = magnitude % divisor;
        magnitude /= divisor;
        if (remainder * 2 >= divisor) ++magnitude;
    }
    return QpMoney(clamped(magnitude, negative));
}

QString QpMoney::toString() const {
    const quint64 magnitude = m_cents < 0 ? quint64(0) - quint64(m_cents) : quint64(m_cents);
    const quint64 fraction = magnitude % 100;
    return (m_cents < 0 ? u"-"_s : QString()) + QString::number(magnitude / 100) + u'.'
           + QChar(u'0' + char16_t(fraction / 10)) + QChar(u'0' + char16_t(fraction % 10));
}

// cents / 100 is the double nearest to the two-decimal value, which JSON writes in its shortest
// form: 1250 cents is written 12.5.
QJsonValue QpMoney::toJson() const { return QJsonValue(double(m_cents) / 100.0); }
