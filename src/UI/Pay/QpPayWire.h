#pragma once
#include "QpValue.h"

#include <QJsonValue>

// A number of a model as a payment request sends it: as the server gave it, 0 when it gave none.
inline QJsonValue QpPayWireNumber(const QpValue& value) {
    return value.isNumber() ? value.json() : QJsonValue(value.toDouble());
}
