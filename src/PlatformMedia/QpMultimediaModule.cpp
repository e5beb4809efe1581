// The multimedia module: what the application asks of Qt Multimedia, behind plain functions that
// are looked up by name when first needed, so that start-up does not load the framework.
#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>

#include <memory>

// The number of video inputs; `notFront` receives how many of them are not front cameras.
extern "C" Q_DECL_EXPORT int qp_multimedia_video_inputs_v1(int* notFront) {
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    int count = 0;
    for (const QCameraDevice& device : inputs)
        if (device.position() != QCameraDevice::FrontFace) ++count;
    if (notFront) *notFront = count;
    return int(inputs.size());
}

// One still from the default camera. The callback runs once on the main thread with the picture, or
// with null when the camera fails; false when no camera can be started at all.
extern "C" Q_DECL_EXPORT bool qp_multimedia_capture_still_v1(void* context, void (*callback)(void*, const QImage*)) {
    if (QMediaDevices::videoInputs().isEmpty() || !callback) return false;
    auto* session = new QMediaCaptureSession;
    auto* camera = new QCamera(session);
    auto* capture = new QImageCapture(session);
    session->setCamera(camera);
    session->setImageCapture(capture);
    auto done = std::make_shared<bool>(false);
    auto finish = [session, context, callback, done](const QImage* image) {
        if (*done) return;
        *done = true;
        callback(context, image);
        session->deleteLater();
    };
    QObject::connect(capture, &QImageCapture::readyForCaptureChanged, session, [capture](bool ready) {
        if (ready) capture->capture();
    });
    QObject::connect(capture, &QImageCapture::imageCaptured, session,
                     [finish](int, const QImage& image) { finish(&image); });
    QObject::connect(capture, &QImageCapture::errorOccurred, session, [finish](int, QImageCapture::Error, const QString&) {
        finish(nullptr);
    });
    QObject::connect(camera, &QCamera::errorOccurred, session, [finish](QCamera::Error error, const QString&) {
        if (error != QCamera::NoError) finish(nullptr);
    });
    camera->start();
    return true;
}
