/*
 * Computes the great-circle distance with the haversine formula on a sphere of radius 6371 km.
 */
#include "QpLocationCoordinate.h"

double QpLocationCoordinate::distanceTo(const QpLocationCoordinate& other) const {
    constexpr double kEarthRadius = 6371000.0;
    constexpr double kRad = M_PI / 180.0;
    const double dLat = (other.latitude - latitude) * kRad;
    const double dLon = (other.longitude - longitude) * kRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(latitude * kRad) * std::cos(other.latitude * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // One degree of latitude at the same longitude gives about 111,195 metres.
    return 2 * kEarthRadius * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}
