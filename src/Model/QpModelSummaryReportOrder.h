// Order counters of the summary report.
#pragma once

#include "QpModelBase.h"

class QpModelSummaryReportOrder : public QpModelDerived<QpModelSummaryReportOrder, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    qint64 waitPayOrderCount = 0;
    qint64 waitReceivOnlineOrderCount = 0;
};
