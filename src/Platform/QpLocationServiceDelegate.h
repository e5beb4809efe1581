#pragma once
#include <QString>
#include "QpUserLocation.h"

class QpLocationService;

// What the user-location service reports; every operation is optional.
class QpLocationServiceDelegate {
public:
    virtual ~QpLocationServiceDelegate() = default;
    virtual void didUpdateUserLocation(QpLocationService* service, const QpUserLocation& location) {}
    // No fix: authorisation refused or the device has no position.
    virtual void didFailToLocateUserWithError(QpLocationService* service, const QString& error) {}
};
