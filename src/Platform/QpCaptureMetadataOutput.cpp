/*
 * Keeps the requested code types that appear in its fixed list, and passes the frames its session
 * hands it to QpCodeReader, emitting the codes found only while that session runs.
 */
#include "QpCaptureMetadataOutput.h"
#include "QpCaptureSession.h"
#include "QpCodeReader.h"

#include <QImage>

QpCaptureMetadataOutput::QpCaptureMetadataOutput(QObject* parent) : QObject(parent) {}

QStringList QpCaptureMetadataOutput::availableMetadataObjectTypes() {
    return {QpMetadataObjectType::QRCode, QpMetadataObjectType::EAN13, QpMetadataObjectType::EAN8,
            QpMetadataObjectType::Code128};
}

// Unknown and duplicate types are dropped with the order kept: {EAN8, foo, EAN8, QRCode} becomes
// {EAN8, QRCode}; an empty list clears the types.
void QpCaptureMetadataOutput::setMetadataObjectTypes(const QStringList& types) {
    const QStringList known = availableMetadataObjectTypes();
    m_types.clear();
    for (const QString& type : types)
        if (known.contains(type) && !m_types.contains(type)) m_types << type;
}

// m_session is a QPointer, so a destroyed session reads as not running.
bool QpCaptureMetadataOutput::running() const { return m_session && m_session->isRunning(); }

void QpCaptureMetadataOutput::deliverForTesting(const QpMetadataObjects& objects) {
    if (running()) Q_EMIT didOutputMetadataObjects(objects);
}

void QpCaptureMetadataOutput::processFrame(const QImage& frame) {
    if (!running()) return;
    QString error;
    const QpMetadataObjects found = QpCodeReader::decode(frame, m_interest, m_types, &error);
    // A decode error is only logged; codes found alongside it are still delivered, and an empty
    // result emits nothing.
    if (!error.isEmpty()) qWarning("QpCaptureMetadataOutput: %s", qPrintable(error));
    if (!found.isEmpty()) Q_EMIT didOutputMetadataObjects(found);
}
