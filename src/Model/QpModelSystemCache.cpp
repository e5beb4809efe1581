/*
 * Declares the system-cache answer's class once with Extended key paths; the timestamp and the
 * lists of merchant types and product categories are read from under "body".
 */
#include "QpModelSystemCache.h"

const QpModelClass& QpModelSystemCache::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelSystemCache>(
        "QpModelSystemCache", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelSystemCache::timeStamp>("timeStamp", "body.timeStamp"),
            qpProperty<&QpModelSystemCache::merchantTypeList>("merchantTypeList", "body.merchantTypeList"),
            qpProperty<&QpModelSystemCache::productCategoryList>("productCategoryList", "body.productCategoryList"),
        });
    return cls;
}
