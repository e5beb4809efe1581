#pragma once

#include "QpModelDeliveryAddress.h"
#include "QpModelRef.h"

// Told the delivery address the user chose in the address chooser (the very object of its list);
// the chooser pops itself afterwards and does not own its delegate. Backing out tells nothing.
class AddressChooseDelegate {
public:
    virtual ~AddressChooseDelegate() = default;
    virtual void chooseAddress(const QpModelRef<QpModelDeliveryAddress>& address) = 0;
};
