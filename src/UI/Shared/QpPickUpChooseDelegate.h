#pragma once

#include <QMetaType>
#include "QpHandBack.h"
#include "QpModelPickUpItem.h"
#include "QpModelRef.h"

// Told the pick-up place the user chose (the very object of the list); the place screen pops itself
// afterwards and does not own its delegate. Backing out tells nothing. The place screen is given its
// receiver as a QpPickUpChooseReceiver (`receiver`).
class pickUpChooseDelegate {
public:
    virtual ~pickUpChooseDelegate() = default;
    virtual void upDatePickUpPlace(const QpModelRef<QpModelPickUpItem>& place) = 0;
};

using QpPickUpChooseReceiver = QpHandBack<pickUpChooseDelegate>;
Q_DECLARE_METATYPE(QpPickUpChooseReceiver)
