/*
 * Builds the application's fonts and applies kit colours to widgets through their palettes.
 * applicationFont is the base of both font, which sets pixel sizes, and installApplicationFont.
 * The widget helpers return at once on a null widget.
 */
#include "QpPalette.h"
#include "QpBorderIBnspectable.h"
#include "QpBorderLayer.h"
#include <QApplication>
#include <QFont>
#include <QWidget>

namespace QpPalette {

QFont applicationFont() {
    QFont font = QApplication::font();
    font.setFamilies({QString::fromLatin1(kFontFamily)});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont font(qreal size, bool bold) {
    QFont f = applicationFont();
    // The pixel size is the rounded point size, never below 1: 14.5 gives 15, and 0.3 gives 1.
    f.setPixelSize(qMax(1, qRound(size)));
    f.setBold(bold);
    return f;
}

void installApplicationFont() { QApplication::setFont(applicationFont()); }

void fillBackground(QWidget* widget, const QColor& color) {
    if (!widget) return;
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    // Without auto-fill, a child widget leaves the Window colour of its palette unpainted.
    widget->setAutoFillBackground(true);
}

void setInputColors(QWidget* input, const QColor& ground) {
    if (!input) return;
    QPalette p = input->palette();
    p.setColor(QPalette::Base, ground);
    p.setColor(QPalette::Text, kTextDark);
    p.setColor(QPalette::PlaceholderText, kTextPlaceholder);
    input->setPalette(p);
}

void addHairlines(QWidget* widget, bool top, bool bottom) {
    if (!widget) return;
    setBorderColor(widget, kHairline);
    if (top) new QpBorderLayer(0, 0, widget);
    if (bottom) new QpBorderLayer(1, 0, widget);
}

}  // namespace QpPalette
