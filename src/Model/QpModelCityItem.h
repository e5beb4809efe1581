// A city of the city list, indexed by its first letter.
#pragma once

#include "QpModelPkgBase.h"

class QpModelCityItem : public QpModelDerived<QpModelCityItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText regionName;
    QpText fullName;
    QpNumber regionId;
    QpText regionCode;
    QpText regionSymbol;
    QpText firstLetter;
};
