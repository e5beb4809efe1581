#pragma once
#include <QLineEdit>

// The one text field of the screens, drawn as on a phone: flat (no sunken frame), the body font, dark
// text on the ground it stands on, the placeholder in the placeholder grey, small side margins so a
// placeholder is never cut at the edge, and in password mode the one dot of every secure field. It takes
// the cursor only when tapped (or from code).
// Screens use it wherever the user types; QpTableLayout's rows
// and the length rules of QpTextFieldMaxLength work on it like on any line edit.
class QpTextField : public QLineEdit {
    Q_OBJECT
public:
    // What a secure field shows for each character.
    static constexpr QChar kPasswordDot = QChar(0x2022);   // •
    // What can be typed: any text; a phone number's digits only, as on a phone's number keypad (a
    // pasted "138 0000-0000" keeps its digits); or an amount of money, as QpMoney::isTypedText allows
    // (an edit or paste that would leave anything else is refused whole).
    enum class Keypad { Text, Phone, Amount };
    // The toast for an amount beyond what an amount field takes (QpMoney::exceedsTyped), for a text that
    // reached the field without being typed.
    static QString amountTooLarge();

    explicit QpTextField(QWidget* parent = nullptr);
    QpTextField(const QString& placeholder, QWidget* parent = nullptr);

    // The ground behind the text (white by default; clear lets the parent's ground show through).
    void setGround(const QColor& ground);
    // Text and placeholder colours, for a field on a dark or coloured ground.
    void setTextColors(const QColor& text, const QColor& placeholder);
    // The font size, a point of the type scale of QpPalette.
    void setFontSize(qreal size);
    Keypad keypad() const { return m_keypad; }
    void setKeypad(Keypad keypad);
    // The search field's look: the box of every search entry (QpNaviSearchBox) with the magnifier
    // before the text.
    void setSearchLook();

    QSize sizeHint() const override;

private:
    Keypad m_keypad = Keypad::Text;
};
