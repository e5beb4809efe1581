#include "QpTestPictures.h"
#include <QtEndian>
#include <zlib.h>

namespace {
QByteArray be32(quint32 value) {
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

QByteArray chunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    const quint32 crc = quint32(::crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return be32(quint32(data.size())) + typed + be32(crc);
}

// Raw deflate of `count` zero bytes. With `final` the stream ends there; otherwise it ends with a full
// flush, on a byte boundary and referring to nothing before it, so that copies of it can follow each other.
QByteArray deflateZeros(qsizetype count, bool final) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray in(count, '\0');
    QByteArray out(qsizetype(deflateBound(&z, uLong(count))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, final ? Z_FINISH : Z_FULL_FLUSH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}
}

QByteArray QpTestPictures::blankPng(const QSize& size) {
    QByteArray header = be32(quint32(size.width())) + be32(quint32(size.height()));
    header += QByteArray::fromHex("0802000000");   // 8 bits, RGB, deflate, no filter method, no interlace
    // Every row: its filter byte and its pixels, all zero.
    const qint64 total = (1 + 3 * qint64(size.width())) * size.height();
    constexpr qsizetype stretch = 1 << 20;
    const QByteArray copy = deflateZeros(stretch, false);
    QByteArray zlib = QByteArray::fromHex("78DA");
    for (qint64 i = 0; i < total / stretch; ++i) zlib += copy;
    zlib += deflateZeros(qsizetype(total % stretch), true);
    // Adler-32 of zeros: the first sum stays 1, the second counts the bytes.
    zlib += be32(quint32((total % 65521) << 16 | 1));
    return QByteArray::fromHex("89504E470D0A1A0A") + chunk("IHDR", header) + chunk("IDAT", zlib) +
           chunk("IEND", {});
}
