/*
 * Places a sort button's title with its image just to its right, kGap apart, the pair centred in
 * the content rect. Without an image the title keeps the whole content rect.
 */
#include "TopSortViewButton.h"
#include <QFontMetricsF>

qreal TopSortViewButton::titleWidth() const {
    const QString t = currentTitle();
    return t.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(t);
}

qreal TopSortViewButton::imageWidth() const {
    const QImage img = currentImage();
    return img.isNull() ? 0 : img.deviceIndependentSize().width();
}

qreal TopSortViewButton::groupLeft(const QRect& content) const {
    const qreal cx = content.x() + content.width() / 2.0;
    // With content from 0 to 100, a 40-point title and a 10-point image, the pair is 50 + kGap
    // wide and starts at 25 − kGap / 2.
    return cx - (imageWidth() + titleWidth() + kGap) / 2.0;
}

QRect TopSortViewButton::imageRectForContentRect(const QRect& content) const {
    const QImage img = currentImage();
    if (img.isNull()) return QRect();
    const QSizeF size = img.deviceIndependentSize();
    const qreal x = groupLeft(content) + titleWidth() + kGap;
    const qreal y = content.y() + (content.height() - size.height()) / 2.0;
    return QRectF(x, y, size.width(), size.height()).toRect();
}

QRect TopSortViewButton::titleRectForContentRect(const QRect& content) const {
    if (currentImage().isNull()) return content;
    const qreal x = groupLeft(content);
    return QRectF(x, content.y(), titleWidth() + 1, content.height()).toRect();
}
