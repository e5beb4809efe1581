#pragma once

#include <QMetaType>
#include "QpHandBack.h"
#include "QpModelDeliveryAddress.h"
#include "QpModelRef.h"

// Told the delivery address the user chose in the address chooser (the very object of its list);
// the chooser pops itself afterwards and does not own its delegate. Backing out tells nothing. The
// chooser is given its receiver as a QpAddressChooseReceiver (`receiver`).
class AddressChooseDelegate {
public:
    virtual ~AddressChooseDelegate() = default;
    virtual void chooseAddress(const QpModelRef<QpModelDeliveryAddress>& address) = 0;
};

using QpAddressChooseReceiver = QpHandBack<AddressChooseDelegate>;
Q_DECLARE_METATYPE(QpAddressChooseReceiver)
