// Cart counter of the summary report.
#pragma once

#include "QpModelBase.h"

class QpModelSummaryReportShoppingCart : public QpModelDerived<QpModelSummaryReportShoppingCart, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    qint64 itemCount = 0;
};
