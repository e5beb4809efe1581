#pragma once
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <compare>

// An amount of money held as a whole number of cents, so that sums, discounts and what the user
// sees are right to the cent. Amounts come in as server numbers or typed text and go out as text
// ("%0.2f") or as a JSON number.
//
// A double is read by its shortest decimal form (the digits the server wrote: 2.675 is 2.675, not
// the binary 2.67499...), so rounding follows the decimal value. Values beyond the range of cents
// are clamped to it; a value that is not a number (NaN, infinity) reads as 0.
class QpMoney {
public:
    enum class Rounding {
        HalfAwayFromZero,   // 0.125 -> 0.13, -0.125 -> -0.13
        Truncate,           // digits past the second decimal dropped: 1.239 -> 1.23, -1.239 -> -1.23
    };

    constexpr QpMoney() = default;   // 0.00
    static constexpr QpMoney fromCents(qint64 cents) { return QpMoney(cents); }
    // A server number in yuan.
    static QpMoney fromNumber(double value, Rounding rounding = Rounding::HalfAwayFromZero);
    // Typed text: its leading decimal number (white space before it skipped, an optional sign,
    // digits, "." and digits), digits past the second decimal dropped: "12.5" -> 12.50,
    // "1.239" -> 1.23, "12abc" -> 12.00, ".5" -> 0.50, "1,5" -> 1.00 (only "." is a point). Text
    // without a leading number (empty, "abc", ".") gives 0.00; a screen that must tell "nothing
    // typed" from 0 checks the text first.
    static QpMoney fromText(const QString& text);

    // What an amount field takes: at most kTypedWholeDigits digits before the point and two after it,
    // so every amount a user types (99999999.99 at most) is held, shown and sent to the cent.
    static constexpr int kTypedWholeDigits = 8;
    static constexpr QpMoney typedMaximum() {
        qint64 cents = 1;
        for (int i = 0; i < kTypedWholeDigits + 2; ++i) cents *= 10;
        return QpMoney(cents - 1);
    }
    // Whether an edit may leave `text` in an amount field: ASCII digits with at most one ".", at most
    // kTypedWholeDigits digits before it and at most two after it. The steps of typing ("", ".", "12.")
    // pass; a sign, a letter or a blank does not.
    static bool isTypedText(QStringView text);
    // Whether the amount lies beyond what an amount field takes: a text that reached the field without
    // being typed (set by code) is checked with this before anything is sent.
    constexpr bool exceedsTyped() const { return m_cents > typedMaximum().m_cents; }

    constexpr qint64 cents() const { return m_cents; }
    constexpr bool isZero() const { return m_cents == 0; }

    // The amount times a factor (a discount rate such as 0.85, a quantity), to the nearest cent,
    // halves away from zero. The factor, too, counts by its shortest decimal form.
    QpMoney times(double factor) const;

    // "%0.2f": "12.50", "-0.05", "0.00".
    QString toString() const;
    // A JSON number whose text is the amount's two-decimal value (12.5, 0.05, 1999.99). Exact while
    // the amount has at most 15 significant digits (below 10^13, every typed amount among them);
    // beyond that a double no longer tells neighbouring cents apart.
    QJsonValue toJson() const;

    constexpr QpMoney operator-() const { return QpMoney(-m_cents); }
    constexpr QpMoney& operator+=(QpMoney other) { m_cents += other.m_cents; return *this; }
    constexpr QpMoney& operator-=(QpMoney other) { m_cents -= other.m_cents; return *this; }
    friend constexpr QpMoney operator+(QpMoney a, QpMoney b) { return a += b; }
    friend constexpr QpMoney operator-(QpMoney a, QpMoney b) { return a -= b; }
    friend constexpr bool operator==(QpMoney a, QpMoney b) = default;
    friend constexpr auto operator<=>(QpMoney a, QpMoney b) = default;

private:
    constexpr explicit QpMoney(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};
