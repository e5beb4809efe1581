// Message counter of the summary report: messages not yet read.
#pragma once

#include "QpModelBase.h"

class QpModelSummaryReportMessage : public QpModelDerived<QpModelSummaryReportMessage, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    qint64 newMessageCount = 0;
};
