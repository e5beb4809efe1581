// A member discount: its text and kind, and the member price or rate it gives. Shared by merchants,
// stores, products and the cart; a member price, when present, is the price shown and ordered.
#pragma once

#include "QpModelBase.h"

class QpModelDiscount : public QpModelDerived<QpModelDiscount, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText content;
    quint64 discountType = 0;
    QpAmount memberPrice;
    QpNumber discount;
    QpText name;
};
