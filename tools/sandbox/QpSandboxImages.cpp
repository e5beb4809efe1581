/*
 * Draws the sandbox's placeholder PNGs from a JSON table when loaded and keeps them in memory,
 * keyed by the path they are served under.
 */
#include "QpSandboxImages.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

QByteArray draw(int width, int height, const QColor& color, const QString& label) {
    // Each side is clamped to between 8 and 2000 pixels, so a width of 5000 draws 2000.
    QImage image(qBound(8, width, 2000), qBound(8, height, 2000), QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Two soft discs so that the pictures do not look like flat swatches.
    painter.setBrush(color.lighter(125));
    const int d = qMax(image.width(), image.height());
    painter.drawEllipse(QPoint(image.width(), 0), d / 2, d / 2);
    painter.setBrush(color.darker(115));
    painter.drawEllipse(QPoint(0, image.height()), d / 3, d / 3);
    if (!label.isEmpty()) {
        QFont font;
        // The font fits the smaller of a fifth of the height and a width share set by label
        // length, never below 10; a 200 by 200 picture with a 4-letter label gives min(40, 400/12
        // = 33), so 33 pixels.
        font.setPixelSize(qMax(10, qMin(image.height() / 5, image.width() * 2 / qMax<int>(3, label.size() * 3))));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, label);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

bool QpSandboxImages::load(const QString& tableFile, QString* error) {
    QFile file(tableFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"cannot read %1"_s.arg(tableFile);
        return false;
    }
    // An unreadable or non-object document, or one without an images object, yields an empty table
    // and fails.
    const QJsonObject images = QJsonDocument::fromJson(file.readAll()).object().value(u"images"_s).toObject();
    if (images.isEmpty()) {
        *error = u"%1 lists no images"_s.arg(tableFile);
        return false;
    }
    for (auto it = images.begin(); it != images.end(); ++it) {
        const QJsonObject picture = it.value().toObject();
        // Missing width or height defaults to 200; a table key "shop" is stored as
        // images/shop.png, and loading again overwrites entries with the same key.
        m_png.insert(u"images/"_s + it.key() + u".png"_s,
                     draw(picture.value(u"width"_s).toInt(200), picture.value(u"height"_s).toInt(200),
                          QColor(picture.value(u"color"_s).toString(u"#9e9e9e"_s)),
                          picture.value(u"label"_s).toString()));
    }
    return true;
}

QByteArray QpSandboxImages::png(const QString& path) const { return m_png.value(path); }
