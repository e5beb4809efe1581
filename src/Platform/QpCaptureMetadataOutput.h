#pragma once
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include "QpMetadataObject.h"

class QImage;
class QpCaptureSession;

// The code output of a capture session: finds the codes of its types inside its rectangle of interest
// in each frame and delivers them, on the main thread and in frame order, while its session runs.
class QpCaptureMetadataOutput : public QObject {
    Q_OBJECT
public:
    explicit QpCaptureMetadataOutput(QObject* parent = nullptr);

    // Every type this output can recognise.
    static QStringList availableMetadataObjectTypes();
    // The types looked for, kept in the order set; types it cannot recognise are left out.
    QStringList metadataObjectTypes() const { return m_types; }
    void setMetadataObjectTypes(const QStringList& types);
    // In normalised output coordinates (see QpCodeReader::regionOfInterest); the whole frame by default.
    QRectF rectOfInterest() const { return m_interest; }
    void setRectOfInterest(const QRectF& rect) { m_interest = rect; }

    QpCaptureSession* session() const { return m_session; }

    // Delivers codes as if read from a frame: only while the session it belongs to runs.
    void deliverForTesting(const QpMetadataObjects& objects);

Q_SIGNALS:
    void didOutputMetadataObjects(const QpMetadataObjects& objects);

private:
    friend class QpCaptureSession;
    void processFrame(const QImage& frame);
    bool running() const;

    QPointer<QpCaptureSession> m_session;
    QStringList m_types;
    QRectF m_interest{0, 0, 1, 1};
};
