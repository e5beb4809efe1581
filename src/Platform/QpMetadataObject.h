#pragma once
#include <QList>
#include <QString>

// One machine-readable code found in a video frame: its symbology and its text as decoded.
struct QpMetadataObject {
    QString type;          // one of QpMetadataObjectType
    QString stringValue;   // the decoded text, exactly as read (not trimmed)
};

// The symbologies a code output can recognise.
namespace QpMetadataObjectType {
inline const QString QRCode = QStringLiteral("org.iso.QRCode");
inline const QString EAN13 = QStringLiteral("org.gs1.EAN-13");
inline const QString EAN8 = QStringLiteral("org.gs1.EAN-8");
inline const QString Code128 = QStringLiteral("org.iso.Code128");
}  // namespace QpMetadataObjectType

using QpMetadataObjects = QList<QpMetadataObject>;
