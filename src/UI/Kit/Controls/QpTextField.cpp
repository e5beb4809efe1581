#include "QpTextField.h"
#include "QpPalette.h"

#include <QPalette>

QpTextField::QpTextField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The cursor comes only with a tap, as on a phone: a screen coming back (from a chooser) or a
    // window becoming active never puts it into a field, which would raise the keyboard unasked.
    setFocusPolicy(Qt::ClickFocus);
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
