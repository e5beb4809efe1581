// Favourite counters of the summary report.
#pragma once

#include "QpModelBase.h"

// Bound into QpModelSummaryReport as privatesSummary.
class QpModelSummaryReportPrivates : public QpModelDerived<QpModelSummaryReportPrivates, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    // Each counter starts at 0.
    qint64 favoriteMerchantCount = 0;
    qint64 favoriteStoreCount = 0;
    qint64 favoriteProductCount = 0;
};
