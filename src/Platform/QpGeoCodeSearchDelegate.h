#pragma once
#include "QpReverseGeoCodeResult.h"

class QpGeoCodeSearch;

// What a geocode search reports; every operation is optional. error is 0 for success.
class QpGeoCodeSearchDelegate {
public:
    virtual ~QpGeoCodeSearchDelegate() = default;
    virtual void onGetReverseGeoCodeResult(QpGeoCodeSearch* searcher, const QpReverseGeoCodeResult& result, int error) {}
};
