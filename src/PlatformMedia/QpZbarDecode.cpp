// Code decoding for the capture stand-in: ZBar over a grey copy of the part of a frame the code
// output looks at, limited to the symbologies asked for.
#include "QpMetadataObject.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <zbar.h>

using namespace zbar;   // the C interface, which the header puts in this namespace for C++

#include <vector>

namespace {
zbar_symbol_type_t symbologyOf(const QString& type) {
    if (type == QpMetadataObjectType::QRCode) return ZBAR_QRCODE;
    if (type == QpMetadataObjectType::EAN13) return ZBAR_EAN13;
    if (type == QpMetadataObjectType::EAN8) return ZBAR_EAN8;
    if (type == QpMetadataObjectType::Code128) return ZBAR_CODE128;
    return ZBAR_NONE;
}

QString typeOf(zbar_symbol_type_t symbology) {
    switch (symbology) {
    case ZBAR_QRCODE: return QpMetadataObjectType::QRCode;
    case ZBAR_EAN13: return QpMetadataObjectType::EAN13;
    case ZBAR_EAN8: return QpMetadataObjectType::EAN8;
    case ZBAR_CODE128: return QpMetadataObjectType::Code128;
    default: return {};
    }
}
}  // namespace

extern "C" Q_DECL_EXPORT void qp_multimedia_decode_v1(const QImage* picture, const QRect* region,
                                                      const QStringList* types, QpMetadataObjects* found) {
    if (!picture || !region || !types || !found) return;
    const QImage grey = picture->copy(*region).convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull()) return;
    // ZBar reads packed rows: copy them without the line padding of the image.
    const int width = grey.width();
    const int height = grey.height();
    std::vector<unsigned char> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(grey.constScanLine(y), width, pixels.begin() + ptrdiff_t(y) * width);

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    for (const QString& type : *types) {
        const zbar_symbol_type_t symbology = symbologyOf(type);
        if (symbology != ZBAR_NONE) zbar_image_scanner_set_config(scanner, symbology, ZBAR_CFG_ENABLE, 1);
    }
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(width), unsigned(height));
    zbar_image_set_data(image, pixels.data(), pixels.size(), nullptr);
    if (zbar_scan_image(scanner, image) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol; symbol = zbar_symbol_next(symbol)) {
            const QString type = typeOf(zbar_symbol_get_type(symbol));
            if (type.isEmpty() || !types->contains(type)) continue;
            const QByteArray data(zbar_symbol_get_data(symbol), int(zbar_symbol_get_data_length(symbol)));
            found->append({type, QString::fromUtf8(data)});
        }
    }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
}
