#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

class QpCaptureSession;

// Shows the frames of a capture session. With the gravity Resize the frame is stretched to the
// layer, its aspect not kept; without a frame the layer is black.
class QpCaptureVideoPreviewLayer : public QWidget {
    Q_OBJECT
public:
    enum class Gravity { Resize, ResizeAspect };

    explicit QpCaptureVideoPreviewLayer(QpCaptureSession* session, QWidget* parent = nullptr);
    QpCaptureSession* session() const { return m_session; }
    Gravity videoGravity() const { return m_gravity; }
    void setVideoGravity(Gravity gravity);
    QImage frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QpCaptureSession> m_session;
    Gravity m_gravity = Gravity::ResizeAspect;
    QImage m_frame;
};
