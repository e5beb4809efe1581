/*
 * Encodes the text's UTF-8 bytes with libqrencode, adds each dark module to one path as a square
 * and fills the path once.
 */
#include "QRCodeGenerator.h"
#include "QpPalette.h"
#include <QPainter>
#include <QPainterPath>
#include <qrencode.h>
#include <memory>

QImage QRCodeGenerator::qrImageForString(const QString& string, qreal imageSize) {
    const int side = int(imageSize);
    if (string.isEmpty() || side < 1) return {};
    const QByteArray bytes = string.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code || code->width <= 0) return {};

    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int width = code->width;
    // Module side: a 270-pixel image of a 21-module code gives 10 pixels a module and a 30-pixel
    // quiet zone on each side.
    const qreal a = qreal(side) / (width + 6);
    QPainterPath path;
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < width; ++j)
            if (code->data[i * width + j] & 1) path.addRect(QRectF(a * (j + 3), a * (i + 3), a, a));
    // Winding fill makes touching squares one solid area.
    path.setFillRule(Qt::WindingFill);
    QPainter painter(&image);
    painter.fillPath(path, QpPalette::kCodeDark);
    return image;
}
