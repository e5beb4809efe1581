/*
 * Maps a normalised rectangle of interest onto the picture's pixels, then passes the picture,
 * region and requested types to a decode function looked up in the multimedia module on each call.
 * An empty result stands for both "no codes" and failure.
 */
#include "QpCodeReader.h"
#include "QpModuleLoader.h"

#include <cmath>

using namespace Qt::StringLiterals;

QRect QpCodeReader::regionOfInterest(const QSize& picture, const QRectF& interest) {
    const QRectF whole(0, 0, picture.width(), picture.height());
    // The axes swap: interest x and height scale with the picture height, y and width with the
    // picture width. Interest (0.25, 0.5, 0.5, 0.25) on a 400×800 picture gives (200, 200, 100,
    // 400).
    const QRectF part(interest.y() * picture.width(), interest.x() * picture.height(),
                      interest.height() * picture.width(), interest.width() * picture.height());
    const QRectF clipped = part.intersected(whole);
    // Floor and ceil keep partly covered pixels; QRect's right and bottom are inclusive, hence the
    // minus one.
    return QRect(QPoint(int(std::floor(clipped.left())), int(std::floor(clipped.top()))),
                 QPoint(int(std::ceil(clipped.right())) - 1, int(std::ceil(clipped.bottom())) - 1));
}

QpMetadataObjects QpCodeReader::decode(const QImage& picture, const QRectF& interest, const QStringList& types,
                                       QString* error) {
    if (picture.isNull() || types.isEmpty()) return {};
    const QRect region = regionOfInterest(picture.size(), interest);
    if (region.isEmpty()) return {};
    using Decode = void (*)(const QImage* picture, const QRect* region, const QStringList* types,
                            QpMetadataObjects* found);
    auto decodeIn = reinterpret_cast<Decode>(
        QpModuleLoader::resolve(u"qp_multimedia"_s, "qp_multimedia_decode_v1", error));
    if (!decodeIn) return {};
    QpMetadataObjects found;
    decodeIn(&picture, &region, &types, &found);
    return found;
}
