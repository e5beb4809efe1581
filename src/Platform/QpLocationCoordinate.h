#pragma once
#include <QMetaType>
#include <cmath>

// A point on the earth in degrees (WGS-84 style latitude and longitude).
struct QpLocationCoordinate {
    double latitude = 0;
    double longitude = 0;

    bool isValid() const {
        return std::isfinite(latitude) && std::isfinite(longitude) && latitude >= -90 && latitude <= 90 &&
               longitude >= -180 && longitude <= 180;
    }
    // Great-circle distance in metres.
    double distanceTo(const QpLocationCoordinate& other) const;

    friend bool operator==(const QpLocationCoordinate& a, const QpLocationCoordinate& b) {
        return a.latitude == b.latitude && a.longitude == b.longitude;
    }
    friend bool operator!=(const QpLocationCoordinate& a, const QpLocationCoordinate& b) { return !(a == b); }
};
Q_DECLARE_METATYPE(QpLocationCoordinate)
