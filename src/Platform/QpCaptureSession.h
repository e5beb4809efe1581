#pragma once
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QpCaptureDeviceInput;
class QpCaptureMetadataOutput;

// A capture session: frames from its input go to its preview and its code outputs while it runs.
// A picture source shows its next picture on each start; the system camera streams frames through
// the multimedia module, of which the outputs look at a few each second. Frames and deliveries come
// on the main thread. Stopping a session that never ran, or has no input, is harmless.
class QpCaptureSession : public QObject {
    Q_OBJECT
public:
    static const QString PresetHigh;   // "high"

    explicit QpCaptureSession(QObject* parent = nullptr);
    ~QpCaptureSession() override;

    QString sessionPreset() const { return m_preset; }
    void setSessionPreset(const QString& preset) { m_preset = preset; }

    // One input; an output once, and only an output that belongs to no other session.
    bool canAddInput(const std::shared_ptr<QpCaptureDeviceInput>& input) const;
    void addInput(const std::shared_ptr<QpCaptureDeviceInput>& input);
    bool canAddOutput(QpCaptureMetadataOutput* output) const;
    void addOutput(QpCaptureMetadataOutput* output);
    std::shared_ptr<QpCaptureDeviceInput> input() const { return m_input; }
    QList<QpCaptureMetadataOutput*> outputs() const;

    void startRunning();
    void stopRunning();
    bool isRunning() const { return m_running; }

    // The last frame (null before the first).
    QImage currentFrame() const { return m_frame; }

Q_SIGNALS:
    void frameChanged(const QImage& frame);

private:
    void showFrame(const QImage& frame, bool decode);
    void stopCamera();

    QString m_preset;
    std::shared_ptr<QpCaptureDeviceInput> m_input;
    QList<QPointer<QpCaptureMetadataOutput>> m_outputs;
    bool m_running = false;
    quint64 m_run = 0;              // counts starts, so a frame of an earlier run is dropped
    QImage m_frame;
    void* m_camera = nullptr;       // the camera feed of the multimedia module
    qint64 m_lastDecodeMs = 0;
};
