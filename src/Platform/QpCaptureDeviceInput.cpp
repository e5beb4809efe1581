#include "QpCaptureDeviceInput.h"
#include "QpCaptureDevice.h"

using namespace Qt::StringLiterals;

// Builds a capture input only after checking the device against its kind: a picture device needs
// at least one picture in the source, any other needs an available camera source. Each refusal
// returns nullptr and, when error is given, writes the reason there.
std::shared_ptr<QpCaptureDeviceInput> QpCaptureDeviceInput::deviceInputWithDevice(
    const std::shared_ptr<QpCaptureDevice>& device, QString* error) {
    auto fail = [error](const QString& reason) -> std::shared_ptr<QpCaptureDeviceInput> {
        if (error) *error = reason;
        return nullptr;
    };
    if (!device) return fail(u"no video device"_s);
    if (device->kind() == QpCaptureDevice::Kind::Pictures) {
        if (QpCaptureDevice::pictureSource().isEmpty()) return fail(u"the picture source holds no picture"_s);
    } else if (!QpCaptureDevice::isCameraSourceAvailable()) {
        return fail(u"no camera"_s);
    }
    return std::shared_ptr<QpCaptureDeviceInput>(new QpCaptureDeviceInput(device));
}
