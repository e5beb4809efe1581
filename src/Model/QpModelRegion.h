// A row of the table region of the region database; the key paths are its column names.
// regionLevle: 1 a province, 2 a city of the province parentId, 3 a district of the city parentId.
#pragma once

#include "QpModelBase.h"

class QpModelRegion : public QpModelDerived<QpModelRegion, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber regionId;
    QpNumber parentId;
    QpText regionName;
    QpNumber regionLevle;
    QpText regionCode;
    QpText regionSymbol;
    QpText regionShortName;
    QpNumber orderNo;
    QpText regionCtime;
    QpText regionUtime;
};
