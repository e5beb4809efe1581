/*
 * Declares the message counter's class once with Own key paths; its one property, newMessageCount,
 * is declared by name alone.
 */
#include "QpModelSummaryReportMessage.h"

const QpModelClass& QpModelSummaryReportMessage::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelSummaryReportMessage>(
        "QpModelSummaryReportMessage", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelSummaryReportMessage::newMessageCount>("newMessageCount"),
        });
    return cls;
}
