// The answer of the city list: the hot cities shown first and every city where the platform is open.
#pragma once

#include "QpModelCityItem.h"
#include "QpModelPkgBase.h"

class QpModelCity : public QpModelDerived<QpModelCity, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelCityItem> hotCitys;
    QpModelList<QpModelCityItem> openCitys;
};
