/*
 * Lays out and paints a button whose image sits above its title. Both rect methods ignore the
 * content rect they get and measure from the whole widget. paintEvent draws in this order: ground
 * colour, background image, image, title.
 */
#include "QpButtonImageAbove.h"
#include "QpPalette.h"
#include <QPainter>

QSize QpButtonImageAbove::imageSize() const {
    const QImage img = currentImage();
    // deviceIndependentSize is in points, so a 2x image takes half its pixel size.
    return img.isNull() ? QSize(0, 0) : img.deviceIndependentSize().toSize();
}

QRect QpButtonImageAbove::imageRectForContentRect(const QRect&) const {
    const QSize is = imageSize();
    if (is.isEmpty()) return QRect();
    // Centre at (width / 2, image height × 2 / 3).
    const qreal cx = width() / 2.0;
    // A 30-high image is centred at 20, so it spans 5 to 35, while the title line starts at 40.
    const qreal cy = is.height() * 2.0 / 3.0;
    return QRectF(cx - is.width() / 2.0, cy - is.height() / 2.0, is.width(), is.height()).toRect();
}

QRect QpButtonImageAbove::titleRectForContentRect(const QRect&) const {
    return QRect(0, imageSize().height() + 10, width(), QFontMetrics(font()).height());
}

QSize QpButtonImageAbove::sizeHint() const {
    const QSize is = imageSize();
    const QFontMetrics fm(font());
    const int tw = currentTitle().isEmpty() ? 0 : fm.horizontalAdvance(currentTitle());
    // 8 extra points of width, and the image height, 10 points and one font line of height.
    return QSize(qMax(is.width(), tw) + 8, is.height() + 10 + fm.height());
}

void QpButtonImageAbove::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (backgroundColor().isValid() && backgroundColor().alpha() > 0) p.fillRect(rect(), backgroundColor());
    const QImage bg = currentBackgroundImage();
    if (!bg.isNull()) p.drawImage(QRectF(rect()), bg);
    // Set after the backgrounds are drawn, so only the image and title dim while the button is
    // pressed.
    if (isDown()) p.setOpacity(0.6);
    const QImage img = currentImage();
    if (!img.isNull()) p.drawImage(QRectF(imageRectForContentRect(rect())), img);
    const QString t = currentTitle();
    if (t.isEmpty()) return;
    p.setPen(currentTitleColor().isValid() ? currentTitleColor() : QpPalette::kTextDark);
    p.setFont(font());
    const QRect tr = titleRectForContentRect(rect());
    p.drawText(tr, int(Qt::AlignCenter), QFontMetrics(font()).elidedText(t, Qt::ElideRight, tr.width()));
}
