// Locale-independent readings of JSON values and texts, as the model kinds define them.
#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <optional>

class QpModelScalar {
public:
    // The leading decimal integer of a text after blanks and an optional sign; 0 when there is none.
    // Clamped to the 64-bit range.
    static qint64 leadingInteger(QStringView text);
    // The leading decimal number of a text (sign, digits, fraction, exponent); 0 when there is none or it
    // lies beyond the range of a double ("1e999"): the result is always finite.
    static double leadingDouble(QStringView text);
    // Yes when, after blanks, an optional sign and leading zeros, the text begins with Y, y, T, t or 1 to 9.
    static bool textBool(QStringView text);
    // The integer of a JSON number or boolean: a fraction is cut off, the 64-bit range clamps.
    static qint64 integerOf(const QJsonValue& number);
    // A JSON number as text: integral values without a fraction, others in their shortest exact form.
    static QString numberText(const QJsonValue& number);
    // Standard Base64 (A-Z a-z 0-9 + /): other characters are skipped, decoding ends at the first "=".
    // The bytes read as UTF-8; bytes that are not valid UTF-8 give no value.
    static std::optional<QString> decodeBase64Text(QStringView text);
};
