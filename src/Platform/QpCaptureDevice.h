#pragma once
#include <optional>

// Whether the phone can capture video for the scanner: a camera source at all, and a rear camera.
// Tests (and machines without a camera) set the answer; otherwise the system's video inputs decide.
class QpCaptureDevice {
public:
    static bool isCameraSourceAvailable();
    static bool isRearCameraAvailable();
    static void setAvailableForTesting(std::optional<bool> available);   // nullopt: ask the system
};
