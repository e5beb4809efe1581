#pragma once
#include <QString>
#include "QpLocationCoordinate.h"

// The answer of a reverse geocoding: the formatted address and its parts.
struct QpReverseGeoCodeResult {
    struct AddressComponent {
        QString province;
        QString city;
        QString district;
        QString streetName;
        QString streetNumber;
    };
    QString address;
    AddressComponent addressDetail;
    QpLocationCoordinate location;   // the point asked for
};
