// The answer of the pick-up place list (the server's key is "pickup").
#pragma once

#include "QpModelPickUpItem.h"
#include "QpModelPkgBase.h"

class QpModelPickUp : public QpModelDerived<QpModelPickUp, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelPickUpItem> list;
};
