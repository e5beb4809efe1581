#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// Text with attributes over ranges (colour, font, strike-through, line spacing), the way labels
// show prices, amounts and hints. The text is always plain: it is never read as markup.
class QpAttributedString {
public:
    struct Attributes {
        std::optional<QColor> color;
        std::optional<QFont> font;
        std::optional<int> strikethroughStyle;   // 0 none, 1 single line
        std::optional<QColor> strikethroughColor;
        std::optional<qreal> lineSpacing;        // extra points between lines (paragraph style)
    };

    QpAttributedString() = default;
    explicit QpAttributedString(const QString& text) : m_text(text) {}

    QString string() const { return m_text; }
    int length() const { return int(m_text.size()); }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Adds the attributes that are set to the range (cut to the text); later additions win.
    void addAttributes(int start, int length, const Attributes& attributes);
    // Every attribute in force at one position.
    Attributes attributesAt(int index) const;
    // Line spacing of the whole text (the largest over any range), 0 when none.
    qreal lineSpacing() const;

    // Rich text for a label: each piece of the text escaped, attributes as style rules, line
    // breaks and runs of spaces kept.
    QString toHtml() const;

private:
    struct Run {
        int start;
        int length;
        Attributes attributes;
    };
    QString m_text;
    QList<Run> m_runs;
};

Q_DECLARE_METATYPE(QpAttributedString)
