/*
 * Paints the latest frame of a session, taken at construction and replaced on each frameChanged,
 * over a black fill; it takes no mouse events, so touches go to the widgets beneath it.
 */
#include "QpCaptureVideoPreviewLayer.h"
#include "QpCaptureSession.h"

#include <QPainter>

QpCaptureVideoPreviewLayer::QpCaptureVideoPreviewLayer(QpCaptureSession* session, QWidget* parent)
    : QWidget(parent), m_session(session) {
    // The whole rectangle is filled black on every paint, which is what lets the widget claim to
    // be opaque.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!session) return;
    m_frame = session->currentFrame();
    connect(session, &QpCaptureSession::frameChanged, this, [this](const QImage& frame) {
        m_frame = frame;
        update();
    });
}

void QpCaptureVideoPreviewLayer::setVideoGravity(Gravity gravity) {
    m_gravity = gravity;
    update();
}

void QpCaptureVideoPreviewLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_gravity == Gravity::Resize) {
        painter.drawImage(rect(), m_frame);
        return;
    }
    // Aspect fit, centred: a 640x480 frame in a 400x400 layer scales to 400x300 and is drawn at
    // (0, 50), leaving black bands above and below.
    QSize fitted = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), m_frame);
}
