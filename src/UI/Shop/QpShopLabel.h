#pragma once
#include <QString>
#include "QpLabel.h"

// A label of the store screens: named (tests and screenshots find it), in a palette size and colour,
// letting taps through to the row under it.
inline QpLabel* QpShopLabel(QWidget* parent, const QString& name, qreal font, const QColor& color) {
    auto* label = new QpLabel(parent);
    label->setObjectName(name);
    label->setFontSize(font);
    label->setTextColor(color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
