/*
 * Declares the favourite counters' class once with Own key paths. The merchant, store and product
 * counts are declared by member name, and the summary report reaches them through its
 * favoriteSummary key.
 */
#include "QpModelSummaryReportPrivates.h"

const QpModelClass& QpModelSummaryReportPrivates::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelSummaryReportPrivates>(
        "QpModelSummaryReportPrivates", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelSummaryReportPrivates::favoriteMerchantCount>("favoriteMerchantCount"),
            qpProperty<&QpModelSummaryReportPrivates::favoriteStoreCount>("favoriteStoreCount"),
            qpProperty<&QpModelSummaryReportPrivates::favoriteProductCount>("favoriteProductCount"),
        });
    return cls;
}
