// The multimedia module: what the application asks of Qt Multimedia, behind plain functions that
// are looked up by name when first needed, so that start-up does not load the framework.
#include <QCameraDevice>
#include <QMediaDevices>

// The number of video inputs; `notFront` receives how many of them are not front cameras.
extern "C" Q_DECL_EXPORT int qp_multimedia_video_inputs_v1(int* notFront) {
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    int count = 0;
    for (const QCameraDevice& device : inputs)
        if (device.position() != QCameraDevice::FrontFace) ++count;
    if (notFront) *notFront = count;
    return int(inputs.size());
}
