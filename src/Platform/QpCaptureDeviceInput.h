#pragma once
#include <QString>
#include <memory>

class QpCaptureDevice;

// The input of a capture session from a video device.
class QpCaptureDeviceInput {
public:
    // The input of `device`; nullptr (with the reason in `error`) when it cannot be opened: no device,
    // no camera behind it, or a picture source without a picture.
    static std::shared_ptr<QpCaptureDeviceInput> deviceInputWithDevice(const std::shared_ptr<QpCaptureDevice>& device,
                                                                       QString* error = nullptr);
    std::shared_ptr<QpCaptureDevice> device() const { return m_device; }

private:
    explicit QpCaptureDeviceInput(std::shared_ptr<QpCaptureDevice> device) : m_device(std::move(device)) {}
    std::shared_ptr<QpCaptureDevice> m_device;
};
