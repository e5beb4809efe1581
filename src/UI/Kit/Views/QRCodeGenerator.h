#pragma once
#include <QImage>
#include <QString>

// QR codes of texts (member numbers) through libqrencode: the smallest version that fits, error
// correction L, 8-bit mode. The image is side x side pixels with a quiet zone of three modules on
// every edge (module side = side / (modules + 6)); dark modules black, everything else transparent,
// the first row of modules at the top.
class QRCodeGenerator {
public:
    // A null image for an empty text, a side below 1 or a failed encoding.
    static QImage qrImageForString(const QString& string, qreal imageSize);
};
