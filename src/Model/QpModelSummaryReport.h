// The answer of the summary report: the counters of favourites, cart, messages and orders.
#pragma once

#include "QpModelPkgBase.h"
#include "QpModelSummaryReportMessage.h"
#include "QpModelSummaryReportOrder.h"
#include "QpModelSummaryReportPrivates.h"
#include "QpModelSummaryReportShoppingCart.h"

class QpModelSummaryReport : public QpModelDerived<QpModelSummaryReport, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelSummaryReportPrivates> privatesSummary;
    QpModelRef<QpModelSummaryReportShoppingCart> shoppingCartSummary;
    QpModelRef<QpModelSummaryReportMessage> messageSummary;
    QpModelRef<QpModelSummaryReportOrder> orderSummary;
};
