/*
 * Declares the order counters' class once with Own key paths; waitPayOrderCount and
 * waitReceivOnlineOrderCount are declared by their member names alone.
 */
#include "QpModelSummaryReportOrder.h"

const QpModelClass& QpModelSummaryReportOrder::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelSummaryReportOrder>(
        "QpModelSummaryReportOrder", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelSummaryReportOrder::waitPayOrderCount>("waitPayOrderCount"),
            qpProperty<&QpModelSummaryReportOrder::waitReceivOnlineOrderCount>("waitReceivOnlineOrderCount"),
        });
    return cls;
}
