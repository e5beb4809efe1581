#include "QpAmount.h"

QpMoney QpAmount::money(QpMoney::Rounding rounding) const {
    return QpMoney::fromNumber(toDouble(), rounding);
}
