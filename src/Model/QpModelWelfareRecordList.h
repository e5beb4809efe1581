// The answer of the points history: one page of points records under "body.integralRecords".
#pragma once

#include "QpModelPkgBase.h"
#include "QpModelWelfareRecordItem.h"

class QpModelWelfareRecordList : public QpModelDerived<QpModelWelfareRecordList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpModelList<QpModelWelfareRecordItem> list;
};
