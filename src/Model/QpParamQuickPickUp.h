// The answer of the quick pick-up: its own table replaces the quick-pay one, so only the handling time
// (as ctime) and the note are read, from body.quickPickUpResultBean; every other value, parameter and
// orderId among them, is read at the answer's top level, where the server sends nothing.
#pragma once

#include "QpParamQuickPay.h"

class QpParamQuickPickUp : public QpModelDerived<QpParamQuickPickUp, QpParamQuickPay> {
public:
    static const QpModelClass& staticModelClass();
};
