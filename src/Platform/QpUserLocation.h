#pragma once
#include "QpLocationCoordinate.h"

// One fix of the user-location service.
struct QpUserLocation {
    QpLocationCoordinate coordinate;
};
