// The system camera for the capture stand-in: Qt Multimedia streams the frames, which are handed to
// the session on the main thread (the feed lives there; frames of the media thread are queued to it).
#include <QCamera>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

#include <functional>

namespace {
class QpCameraFeed : public QObject {
public:
    QpCameraFeed(QObject* context, std::function<void(const QImage&)> onFrame)
        : m_context(context), m_onFrame(std::move(onFrame)), m_camera(QMediaDevices::defaultVideoInput()) {
        m_capture.setCamera(&m_camera);
        m_capture.setVideoSink(&m_sink);
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (!m_context || !frame.isValid()) return;
            const QImage image = frame.toImage();
            if (!image.isNull()) m_onFrame(image);
        });
        m_camera.start();
    }
    ~QpCameraFeed() override { m_camera.stop(); }

private:
    QPointer<QObject> m_context;
    std::function<void(const QImage&)> m_onFrame;
    QCamera m_camera;
    QMediaCaptureSession m_capture;
    QVideoSink m_sink;
};
}  // namespace

extern "C" Q_DECL_EXPORT void* qp_multimedia_camera_start_v1(QObject* context,
                                                            const std::function<void(const QImage&)>* onFrame) {
    if (!onFrame || QMediaDevices::videoInputs().isEmpty()) return nullptr;
    return new QpCameraFeed(context, *onFrame);
}

extern "C" Q_DECL_EXPORT void qp_multimedia_camera_stop_v1(void* feed) { delete static_cast<QpCameraFeed*>(feed); }
