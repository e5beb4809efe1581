#include "QpCaptureDevice.h"
#include "QpModuleLoader.h"

using namespace Qt::StringLiterals;

namespace {
std::optional<bool>& override_() {
    static std::optional<bool> value;
    return value;
}

// The system's video inputs come from the multimedia module, loaded on the first question so that
// start-up does not load the multimedia framework. Without the module no camera can be used.
struct VideoInputs {
    int all = 0;
    int notFront = 0;
};

VideoInputs videoInputs() {
    using Count = int (*)(int* notFront);
    QString error;
    auto count = reinterpret_cast<Count>(QpModuleLoader::resolve(u"qp_multimedia"_s,
                                                                 "qp_multimedia_video_inputs_v1", &error));
    VideoInputs inputs;
    if (!count) {
        qWarning("QpCaptureDevice: %s", qPrintable(error));
        return inputs;
    }
    inputs.all = count(&inputs.notFront);
    return inputs;
}
}  // namespace

bool QpCaptureDevice::isCameraSourceAvailable() {
    if (override_()) return *override_();
    return videoInputs().all > 0;
}

// A desktop camera has no position: any camera counts as the rear one.
bool QpCaptureDevice::isRearCameraAvailable() {
    if (override_()) return *override_();
    return videoInputs().notFront > 0;
}

void QpCaptureDevice::setAvailableForTesting(std::optional<bool> available) { override_() = available; }
