// One search of the history: the words and the tab it was made in ("商品", "商户" or "门店").
// Two entries are the same search when both texts are equal.
#pragma once

#include "QpModelPkgBase.h"

class QpModelHomeSearchItem : public QpModelDerived<QpModelHomeSearchItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText searchName;
    QpText searchCategary;
};
