/*
 * Declares the summary report's class once with Extended key paths, reading each counter group
 * from under "body". privatesSummary is read from the key favoriteSummary; the others are read
 * from keys of their own names.
 */
#include "QpModelSummaryReport.h"

const QpModelClass& QpModelSummaryReport::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelSummaryReport>(
        "QpModelSummaryReport", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelSummaryReport::privatesSummary>("privatesSummary", "body.favoriteSummary"),
            qpProperty<&QpModelSummaryReport::shoppingCartSummary>("shoppingCartSummary", "body.shoppingCartSummary"),
            qpProperty<&QpModelSummaryReport::messageSummary>("messageSummary", "body.messageSummary"),
            qpProperty<&QpModelSummaryReport::orderSummary>("orderSummary", "body.orderSummary"),
        });
    return cls;
}
