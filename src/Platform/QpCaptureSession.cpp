/*
 * Holds one input and the metadata outputs added to it; a start either queues the next picture of
 * a picture source or opens the multimedia module's camera feed, whose callback limits how often
 * frames are decoded. Each frame is stored, emitted through frameChanged and, when decoded, passed
 * to each live output in the order added. The run counter tags each start so a queued picture from
 * a stopped or restarted run is dropped.
 */
#include "QpCaptureSession.h"
#include "QpCaptureDevice.h"
#include "QpCaptureDeviceInput.h"
#include "QpCaptureMetadataOutput.h"
#include "QpClock.h"
#include "QpModuleLoader.h"

#include <functional>

using namespace Qt::StringLiterals;

const QString QpCaptureSession::PresetHigh = u"high"_s;

namespace {
// The camera's frames are decoded at most this often, on the main thread.
constexpr qint64 kDecodeIntervalMs = 120;

using CameraStart = void* (*)(QObject* context, const std::function<void(const QImage&)>* onFrame);
using CameraStop = void (*)(void* feed);
}  // namespace

QpCaptureSession::QpCaptureSession(QObject* parent) : QObject(parent) {}

QpCaptureSession::~QpCaptureSession() { stopCamera(); }

bool QpCaptureSession::canAddInput(const std::shared_ptr<QpCaptureDeviceInput>& input) const {
    return input && !m_input;
}

void QpCaptureSession::addInput(const std::shared_ptr<QpCaptureDeviceInput>& input) {
    if (canAddInput(input)) m_input = input;
}

bool QpCaptureSession::canAddOutput(QpCaptureMetadataOutput* output) const {
    // An output already attached to any session, this one included, is refused, so adding the same
    // output twice does nothing.
    return output && !output->session();
}

void QpCaptureSession::addOutput(QpCaptureMetadataOutput* output) {
    if (!canAddOutput(output)) return;
    output->m_session = this;
    m_outputs << output;
}

QList<QpCaptureMetadataOutput*> QpCaptureSession::outputs() const {
    QList<QpCaptureMetadataOutput*> list;
    // Outputs destroyed since they were added are null QPointers here and are skipped.
    for (const auto& output : m_outputs)
        if (output) list << output;
    return list;
}

void QpCaptureSession::startRunning() {
    if (m_running) return;
    // The flag is set even without an input, so isRunning reads true and a stopRunning is needed
    // before another start does anything.
    m_running = true;
    const quint64 run = ++m_run;
    if (!m_input || !m_input->device()) return;
    if (m_input->device()->kind() == QpCaptureDevice::Kind::Pictures) {
        // Each start takes a picture and moves the shared round robin on, even if the run is
        // stopped before the picture arrives.
        const QImage picture(QpCaptureDevice::takeNextPicture());
        // The picture arrives like a camera frame: after the start, on the main queue.
        QpDispatch::async(this, [this, run, picture]() {
            if (m_running && run == m_run) showFrame(picture, true);
        });
        return;
    }
    // A feed that is already open is kept rather than opened a second time.
    if (m_camera) return;
    QString error;
    auto start = reinterpret_cast<CameraStart>(
        QpModuleLoader::resolve(u"qp_multimedia"_s, "qp_multimedia_camera_start_v1", &error));
    if (!start) {
        qWarning("QpCaptureSession: %s", qPrintable(error));
        return;
    }
    // The callback holds a QPointer, so a frame arriving after the session is destroyed is
    // ignored.
    const std::function<void(const QImage&)> onFrame = [self = QPointer<QpCaptureSession>(this)](const QImage& frame) {
        if (!self || !self->m_running) return;
        const qint64 now = QpClock::nowMs();
        // With the 120 ms interval, frames at 0, 50, 130 and 200 ms are decoded at 0 and 130 only,
        // yet all four are shown; the first frame always decodes since the last decode time starts
        // at zero.
        const bool decode = now - self->m_lastDecodeMs >= kDecodeIntervalMs;
        if (decode) self->m_lastDecodeMs = now;
        self->showFrame(frame, decode);
    };
    m_camera = start(this, &onFrame);
}

void QpCaptureSession::stopRunning() {
    m_running = false;
    stopCamera();
}

void QpCaptureSession::stopCamera() {
    if (!m_camera) return;
    // The stop function is resolved again here; if that fails the handle is still cleared, without
    // a stop call.
    auto stop = reinterpret_cast<CameraStop>(QpModuleLoader::resolve(u"qp_multimedia"_s, "qp_multimedia_camera_stop_v1"));
    if (stop) stop(m_camera);
    m_camera = nullptr;
}

void QpCaptureSession::showFrame(const QImage& frame, bool decode) {
    m_frame = frame;
    Q_EMIT frameChanged(frame);
    if (!decode) return;
    // An output's delivery may stop the session; the outputs after it then see nothing.
    for (QpCaptureMetadataOutput* output : outputs()) output->processFrame(frame);
}
