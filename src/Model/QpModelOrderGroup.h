// An order group as the proposal, the payment from balances and the order details answer it: under
// "body.". isCashOnDelivery is read at the answer's top level, where the server sends nothing.
#pragma once

#include "QpModelOrderGroupBase.h"

class QpModelOrderGroup : public QpModelDerived<QpModelOrderGroup, QpModelOrderGroupBase> {
public:
    static const QpModelClass& staticModelClass();
};
