/*
 * Reads and writes a view's border settings on its QpViewLayer. Setters get the layer through
 * QpViewLayer::of(view). Getters pass false and return a default (0, or the system border colour)
 * when no layer comes back. Edge hairlines are QpBorderLayer sublayers, type 0 for the top and 1
 * for the bottom, and they are found again by that type.
 */
#include "QpBorderIBnspectable.h"
#include "QpSystemStyle.h"
#include "QpBorderLayer.h"
#include "QpScreen.h"
#include "QpViewLayer.h"
#include <QWidget>

namespace {
void setLine(QWidget* view, qint64 type, qint64 indent) {
    if (!view) return;
    // A positive indent adds one more hairline layer, which attaches itself to the view's layer in
    // its constructor; zero or less removes every line of that type.
    if (indent > 0) {
        new QpBorderLayer(type, indent, view);
        return;
    }
    if (QpViewLayer* layer = QpViewLayer::of(view, false)) {
        for (QpLayer* l : layer->sublayers())
            if (auto* border = qobject_cast<QpBorderLayer*>(l); border && border->type() == type) layer->removeSublayer(border);
    }
}

qint64 lineIndent(QWidget* view, qint64 type) {
    QpViewLayer* layer = QpViewLayer::of(view, false);
    if (!layer) return 0;
    for (QpLayer* l : layer->sublayers())
        if (auto* border = qobject_cast<QpBorderLayer*>(l); border && border->type() == type) return border->indent();
    return 0;
}
}

void setCornerRadius(QWidget* view, qint64 radius) {
    if (QpViewLayer* layer = QpViewLayer::of(view)) {
        layer->setCornerRadius(qreal(radius));
        // Clipping is on only for a positive radius.
        layer->setMasksToBounds(radius > 0);
    }
}

qint64 cornerRadius(QWidget* view) {
    QpViewLayer* layer = QpViewLayer::of(view, false);
    return layer ? qint64(layer->cornerRadius()) : 0;
}

void setBorderWidth(QWidget* view, qint64 pixels) {
    // Pixels become points by dividing by the screen scale; for example, 2 px at scale 2 gives a
    // 1-point border.
    if (QpViewLayer* layer = QpViewLayer::of(view)) layer->setBorderWidth(qreal(pixels) / QpScreen::scale());
}

qint64 borderWidth(QWidget* view) {
    QpViewLayer* layer = QpViewLayer::of(view, false);
    // Truncates to whole points, so a 0.5-point border reads back as 0.
    return layer ? qint64(layer->borderWidth()) : 0;
}

void setBorderColor(QWidget* view, const QColor& color) {
    if (QpViewLayer* layer = QpViewLayer::of(view)) {
        layer->setBorderColor(color);
        layer->layoutSublayers();   // hairlines take the border colour
    }
}

QColor borderColor(QWidget* view) {
    QpViewLayer* layer = QpViewLayer::of(view, false);
    return layer ? layer->borderColor() : QpSystemStyle::kLayerBorder;
}

// Type 0 is the top edge and 1 the bottom, matching where QpBorderLayer places them.
void setBorderTopWithIndent(QWidget* view, qint64 indent) { setLine(view, 0, indent); }
qint64 borderTopWithIndent(QWidget* view) { return lineIndent(view, 0); }
void setBorderBottomWithIndent(QWidget* view, qint64 indent) { setLine(view, 1, indent); }
qint64 borderBottomWithIndent(QWidget* view) { return lineIndent(view, 1); }
