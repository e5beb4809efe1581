#include "QpTextField.h"
#include "QpPalette.h"

#include <QPalette>

QpTextField::QpTextField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFont(QpPalette::font(QpPalette::kFontBody));
    setTextMargins(QpPalette::kGapSmall, 0, QpPalette::kGapSmall, 0);
    setGround(QpPalette::kWhite);
}

QpTextField::QpTextField(const QString& placeholder, QWidget* parent) : QpTextField(parent) {
    setPlaceholderText(placeholder);
}

void QpTextField::setGround(const QColor& ground) {
    QpPalette::setInputColors(this, ground);
    setAutoFillBackground(ground.alpha() == 255);
}

void QpTextField::setTextColors(const QColor& text, const QColor& placeholder) {
    QPalette p = palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, placeholder);
    setPalette(p);
}

void QpTextField::setFontSize(qreal size) {
    setFont(QpPalette::font(size));
}

QSize QpTextField::sizeHint() const {
    // Tall enough for a finger (the row height of the kit), wide enough for the placeholder.
    QSize hint = QLineEdit::sizeHint();
    const int placeholderWidth = fontMetrics().horizontalAdvance(placeholderText()) + 2 * QpPalette::kMargin;
    return {qMax(hint.width(), placeholderWidth), qMax(hint.height(), QpPalette::kRowHeight)};
}
