/*
 * Loads a bundled image by name, trying an explicit png or jpg extension first and then the name
 * with each of those types added. The first decodable variant, in scale order, is kept in a
 * process-wide cache by trimmed name until clearCache.
 */
#include "QpImage.h"
#include "QpBundle.h"
#include <QHash>

using namespace Qt::StringLiterals;

namespace {
QHash<QString, QImage>& cache() { static QHash<QString, QImage> c; return c; }

QImage load(const QString& base, const QString& type) {
    // The order is @2x, then the plain name, then @3x; the first variant that is present and
    // decodes wins.
    for (const auto& [suffix, ratio] : {std::pair{u"@2x"_s, 2.0}, std::pair{QString(), 1.0},
                                        std::pair{u"@3x"_s, 3.0}}) {
        const QByteArray data = QpBundle::dataForResource(base + suffix, type);
        if (data.isEmpty()) continue;
        QImage img = QImage::fromData(data);
        if (img.isNull()) continue;
        img.setDevicePixelRatio(ratio);
        return img;
    }
    return {};
}
}

QImage QpImage::named(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return {};
    auto it = cache().constFind(trimmed);
    if (it != cache().constEnd()) return *it;
    QImage img;
    const int dot = int(trimmed.lastIndexOf(QLatin1Char('.')));
    // dot must be above 0, so a name that begins with its only dot is not split into an empty
    // base.
    if (dot > 0) {
        const QString type = trimmed.mid(dot + 1).toLower();
        if (type == QLatin1String("png") || type == QLatin1String("jpg") || type == QLatin1String("jpeg"))
            img = load(trimmed.left(dot), type);
    }
    // A name with any other extension, or whose extension found nothing, is tried whole with the
    // png and then jpg type.
    if (img.isNull()) img = load(trimmed, u"png"_s);
    if (img.isNull()) img = load(trimmed, u"jpg"_s);
    // Misses are not cached, so a missing image is searched for again on every call.
    if (!img.isNull()) cache().insert(trimmed, img);
    return img;
}

void QpImage::clearCache() { cache().clear(); }
