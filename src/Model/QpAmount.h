// An amount of money as the server sends it: a number or a text holding one, kept as it came so that
// writing the model (parameter objects, archives) sends back exactly what was read, and read as cents
// so that screens show and sum it without converting. Absent stays apart from 0.
#pragma once

#include "QpMoney.h"
#include "QpValue.h"

class QpAmount : public QpTypedValue<QpModelKind::Money> {
public:
    using QpTypedValue::QpTypedValue;
    QpAmount() = default;
    explicit QpAmount(const QpValue& other) : QpTypedValue(other) {}
    // An amount made on the device, held as the JSON number QpMoney::toJson gives: its text, and what
    // money() and a request body read from it, is the amount to the cent for every amount a field takes.
    QpAmount(QpMoney money) : QpTypedValue(money.toJson()) {}

    // The amount in cents: a number by its decimal digits, a text by its leading number (both as
    // toDouble reads them), halves away from zero unless told otherwise. 0.00 when absent or when the
    // value holds no finite number.
    QpMoney money(QpMoney::Rounding rounding = QpMoney::Rounding::HalfAwayFromZero) const;
};
