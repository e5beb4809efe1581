#pragma once
#include <QImage>
#include <QRectF>
#include <QStringList>

#include "QpMetadataObject.h"

// Finds machine-readable codes in a picture, through the multimedia module (ZBar), so that nothing
// loads the decoder before the first scan.
class QpCodeReader {
public:
    // The part of a portrait picture that a rectangle of interest covers. The rectangle is in the
    // code output's normalised coordinates, whose x runs down the portrait picture and y across it;
    // (0, 0, 1, 1) is the whole picture.
    static QRect regionOfInterest(const QSize& picture, const QRectF& interest);

    // The codes of the listed types (QpMetadataObjectType) inside that part of the picture, in the
    // order the decoder finds them. Nothing when the module cannot be loaded (`error` says why).
    static QpMetadataObjects decode(const QImage& picture, const QRectF& interest, const QStringList& types,
                                    QString* error = nullptr);
};
