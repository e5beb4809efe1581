#pragma once
#include "QpLocationCoordinate.h"

// What a reverse geocoding is asked for: the point to name.
struct QpReverseGeoCodeOption {
    QpLocationCoordinate reverseGeoPoint;
};
