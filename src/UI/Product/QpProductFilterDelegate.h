#pragma once
#include <QVariant>

// Told the choices of the product filter when the user confirms them: pick-up only, the merchant
// (0 for all merchants) and the price bounds in yuan (0: no bound), as typed, unchecked.
class QpProductFilterDelegate {
public:
    virtual ~QpProductFilterDelegate() = default;
    virtual void filteredProduct(bool canPickUp, const QVariant& merchant, double startMoney, double endMoney) = 0;
};
