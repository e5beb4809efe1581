#include "QpTextField.h"
#include "QpImages.h"
#include "QpMoney.h"
#include "QpNaviSearchBox.h"
#include "QpPalette.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace {
// Secure input shows the platform's small round dots, not the desktop style's large discs: one dot for
// every password field.
class PasswordDotStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return QpTextField::kPasswordDot.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* passwordDotStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new PasswordDotStyle;
        style->setParent(QCoreApplication::instance());   // goes with the application
    }
    return style;
}

// A validator that comes with a keypad, and goes when the keypad changes.
class KeypadValidator : public QValidator {
public:
    using QValidator::QValidator;
};

// The number keypad: whatever comes in keeps only its digits.
class DigitsOnly : public KeypadValidator {
public:
    using KeypadValidator::KeypadValidator;
    State validate(QString& input, int& pos) const override {
        QString digits;
        int before = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c >= u'0' && c <= u'9') digits.append(c);
            else if (i < pos) ++before;
        }
        input = digits;
        pos -= before;
        return Acceptable;
    }
};

// The amount keypad: an edit that would leave more than an amount field takes is refused.
class AmountOnly : public KeypadValidator {
public:
    using KeypadValidator::KeypadValidator;
    State validate(QString& input, int&) const override { return QpMoney::isTypedText(input) ? Acceptable : Invalid; }
};
}  // namespace

QpTextField::QpTextField(QWidget* parent) : QLineEdit(parent) {
    setStyle(passwordDotStyle());   // first: the style's polish comes before the field's own colours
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

QString QpTextField::amountTooLarge() {
    return u"金额不能超过%1"_s.arg(QpMoney::typedMaximum().toString());
}

void QpTextField::setKeypad(Keypad keypad) {
    if (m_keypad == keypad) return;
    m_keypad = keypad;
    const auto* previous = dynamic_cast<const KeypadValidator*>(validator());
    switch (keypad) {
    case Keypad::Phone:
        setInputMethodHints(Qt::ImhDigitsOnly);
        setValidator(new DigitsOnly(this));
        break;
    case Keypad::Amount:
        setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        setValidator(new AmountOnly(this));
        break;
    case Keypad::Text:
        setInputMethodHints(Qt::ImhNone);
        if (previous) setValidator(nullptr);
        break;
    }
    delete previous;
}

void QpTextField::setSearchLook() {
    setGround(QpPalette::kWhite);
    QpNaviSearchBox::setBoxLook(this);
    auto* magnifier = new QAction(QIcon(QPixmap::fromImage(QpImages::named(u"ic_search_gray"_s))), QString(), this);
    magnifier->setObjectName(u"qpSearchMagnifier"_s);
    addAction(magnifier, QLineEdit::LeadingPosition);
}

QSize QpTextField::sizeHint() const {
    // Tall enough for a finger (the row height of the kit), wide enough for the placeholder.
    QSize hint = QLineEdit::sizeHint();
    const int placeholderWidth = fontMetrics().horizontalAdvance(placeholderText()) + 2 * QpPalette::kMargin;
    return {qMax(hint.width(), placeholderWidth), qMax(hint.height(), QpPalette::kRowHeight)};
}
