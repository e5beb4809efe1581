// One entry of an order's operations log.
#pragma once

#include "QpModelPkgBase.h"

class QpModelOrderOperateItem : public QpModelDerived<QpModelOrderOperateItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber operateType;
    QpNumber operatorType;
    QpText operatorName;
    QpText operateTime;
};
