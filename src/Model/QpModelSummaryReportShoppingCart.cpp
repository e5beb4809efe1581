/*
 * Declares the cart counter's class once with Own key paths; itemCount, its one property, is
 * declared by member name alone.
 */
#include "QpModelSummaryReportShoppingCart.h"

const QpModelClass& QpModelSummaryReportShoppingCart::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelSummaryReportShoppingCart>(
        "QpModelSummaryReportShoppingCart", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelSummaryReportShoppingCart::itemCount>("itemCount"),
        });
    return cls;
}
