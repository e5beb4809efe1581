// The answer of the order list: one page of order records.
#pragma once

#include "QpModelPkgBase.h"
#include "QpOrderModle.h"

class QpModelOrderList : public QpModelDerived<QpModelOrderList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpOrderModle> list;
    bool hasMore = false;
};
