#pragma once
#include <QLineEdit>

// The one text field of the screens, drawn as on a phone: flat (no sunken frame), the body font, dark
// text on the ground it stands on, the placeholder in the placeholder grey, small side margins so a
// placeholder is never cut at the edge. It takes the cursor only when tapped (or from code).
// Screens use it wherever the user types; QpTableLayout's rows
// and the length rules of QpTextFieldMaxLength work on it like on any line edit.
class QpTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit QpTextField(QWidget* parent = nullptr);
    QpTextField(const QString& placeholder, QWidget* parent = nullptr);

    // The ground behind the text (white by default; clear lets the parent's ground show through).
    void setGround(const QColor& ground);
    // Text and placeholder colours, for a field on a dark or coloured ground.
    void setTextColors(const QColor& text, const QColor& placeholder);
    // The font size, a point of the type scale of QpPalette.
    void setFontSize(qreal size);

    QSize sizeHint() const override;
};
