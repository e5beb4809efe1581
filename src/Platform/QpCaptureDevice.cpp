#include "QpCaptureDevice.h"
#include <QCameraDevice>
#include <QMediaDevices>

namespace {
std::optional<bool>& override_() {
    static std::optional<bool> value;
    return value;
}
}

bool QpCaptureDevice::isCameraSourceAvailable() {
    if (override_()) return *override_();
    return !QMediaDevices::videoInputs().isEmpty();
}

// A desktop camera has no position: any camera counts as the rear one.
bool QpCaptureDevice::isRearCameraAvailable() {
    if (override_()) return *override_();
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        if (device.position() != QCameraDevice::FrontFace) return true;
    return false;
}

void QpCaptureDevice::setAvailableForTesting(std::optional<bool> available) { override_() = available; }
