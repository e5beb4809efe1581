#pragma once
#include <functional>
#include <optional>
#include "QpLocationCoordinate.h"

// The operating system's location authorisation and the device's position.
// Authorisation starts undetermined; the first request asks the user, whose answer is "allow"
// unless QP_LOCATION_AUTHORIZATION=denied is set (or a test says otherwise). Later requests
// change nothing, as on a phone.
// Position: the device stands at the default point (31.235577, 121.479563) unless QP_LOCATION
// ("latitude,longitude", or "none" for no fix) or the file named by QP_LOCATION_FILE (first line
// in the same form, read at every fix; unreadable means no fix) says otherwise.
class QpLocationManager {
public:
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };

    static AuthorizationStatus authorizationStatus();
    static bool isAuthorized();
    void requestAlwaysAuthorization();
    void requestWhenInUseAuthorization();

    // The position a fix reports now; nothing when the device has no fix.
    static std::optional<QpLocationCoordinate> currentPosition();
    static QpLocationCoordinate defaultPosition() { return {31.235577, 121.479563}; }

    // For tests: the status as it stands, the user's answer to the next request (nothing: the
    // environment's), and a position provider in place of the environment (empty: environment).
    static void setAuthorizationStatus(AuthorizationStatus status);
    static void setUserAnswer(std::optional<bool> grants);
    using PositionProvider = std::function<std::optional<QpLocationCoordinate>()>;
    static void setPositionProvider(PositionProvider provider);
    // Back to an undetermined status, the environment's answer and position.
    static void reset();
    // Reads "latitude,longitude"; nothing for any other text.
    static std::optional<QpLocationCoordinate> parsePosition(const QString& text);

private:
    static void request(AuthorizationStatus granted);
};
