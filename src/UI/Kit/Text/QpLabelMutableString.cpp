/*
 * Turns plain text into an attributed string and shows it on a QLabel as rich text.
 * setAttributedText stores the attributed string and its generated HTML as label properties,
 * attaches one PlainTextGuard per label, then sets the HTML. The guard checks on each show and
 * paint that the label still shows that HTML, and otherwise switches the label to plain text.
 * attributedText returns the stored string only while that HTML is still shown. Each public setter
 * builds its runs and ends in setAttributedText.
 */
#include "QpLabelMutableString.h"
#include "QpPalette.h"
#include <QEvent>
#include <QLabel>
#include <QVariant>

namespace {

const char* const kProperty = "qpAttributedText";
const char* const kHtmlProperty = "qpAttributedHtml";
const char* const kGuardName = "qpAttributedTextGuard";

// A label shows rich text only for the attributed text made here. When a screen later gives it
// other text with setText, the label goes back to plain text before it is drawn, so that text is
// never read as markup.
class PlainTextGuard : public QObject {
public:
    explicit PlainTextGuard(QLabel* label) : QObject(label) {
        setObjectName(QLatin1String(kGuardName));
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint || event->type() == QEvent::Show) {
            auto* label = static_cast<QLabel*>(watched);
            // The stored HTML is the marker. Any other text means a plain setText replaced it, so
            // both properties are cleared and the label goes to plain text before it is drawn.
            if (label->textFormat() != Qt::PlainText && label->text() != label->property(kHtmlProperty).toString()) {
                label->setProperty(kProperty, QVariant());
                label->setProperty(kHtmlProperty, QVariant());
                label->setTextFormat(Qt::PlainText);
            }
        }
        // Returning false lets the label handle the show or paint as usual, now in its corrected
        // format.
        return false;
    }
};

QpAttributedString::Attributes colored(const QColor& color, const QFont& font) {
    QpAttributedString::Attributes a;
    a.color = color;
    a.font = font;
    return a;
}

// The first `preTextCount` characters in one colour and font, the rest in the other.
QpAttributedString twoParts(const QString& text, const QColor& preTextColor, int preTextCount, const QFont& preTextFont,
                            const QColor& textColor, const QFont& textFont) {
    QpAttributedString s(text);
    // The count is clamped. On a 10-character text, -3 gives an empty first part, and 50 gives the
    // first attributes to all 10 characters, so the second run adds nothing.
    const int pre = qBound(0, preTextCount, s.length());
    s.addAttributes(0, pre, colored(preTextColor, preTextFont));
    s.addAttributes(pre, s.length() - pre, colored(textColor, textFont));
    return s;
}

}  // namespace

void setAttributedText(QLabel* label, const QpAttributedString& text) {
    if (!label) return;
    const QString html = text.toHtml();
    label->setProperty(kProperty, QVariant::fromValue(text));
    label->setProperty(kHtmlProperty, html);
    // Only a direct child guard with this name is looked for, so repeated calls on one label
    // install the filter once.
    if (!label->findChild<PlainTextGuard*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly))
        new PlainTextGuard(label);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setOpenExternalLinks(false);
    // The properties are set before setText, so on the next paint the guard finds the label text
    // equal to the stored HTML and leaves it as rich text.
    label->setTextFormat(Qt::RichText);
    label->setText(html);
}

QpAttributedString attributedText(const QLabel* label) {
    if (!label || label->textFormat() == Qt::PlainText || label->text() != label->property(kHtmlProperty).toString())
        return {};
    return label->property(kProperty).value<QpAttributedString>();
}

void setLableString(QLabel* label, const QString& text, const QColor& preTextColor, int preTextCount,
                    const QFont& preTextFont, const QColor& textColor, const QFont& textFont) {
    setAttributedText(label, twoParts(text, preTextColor, preTextCount, preTextFont, textColor, textFont));
}

void setTailStrikeString(QLabel* label, const QString& text, const QColor& preTextColor, int preTextCount,
                         const QFont& preTextFont, const QColor& textColor, const QFont& textFont) {
    QpAttributedString s = twoParts(text, preTextColor, preTextCount, preTextFont, textColor, textFont);
    QpAttributedString::Attributes strike;
    strike.strikethroughStyle = 1;
    strike.strikethroughColor = QpPalette::kStrike;
    // The strike run is added after the colour runs and covers characters 0..4. On a
    // three-character text, addAttributes cuts it to 0..2.
    s.addAttributes(0, 5, strike);   // cut to the text when it is shorter
    setAttributedText(label, s);
}

void setTailStrikeString(QLabel* label, const QString& text, const QColor& textColor, const QFont& textFont) {
    QpAttributedString s(text);
    QpAttributedString::Attributes a = colored(textColor, textFont);
    a.strikethroughStyle = 1;
    a.strikethroughColor = textColor;
    s.addAttributes(0, s.length(), a);
    setAttributedText(label, s);
}

void setParagraph(QLabel* label, const QString& text, int setLineSpacing) {
    QpAttributedString s(text);
    QpAttributedString::Attributes a;
    a.lineSpacing = qreal(setLineSpacing);
    s.addAttributes(0, s.length(), a);
    setAttributedText(label, s);
}

void setLableString(QLabel* label, const QString& text, const QColor& textColor, const QFont& textFont,
                    const QString& keyString, const QColor& keyColor, const QFont& keyFont) {
    QpAttributedString s(text);
    s.addAttributes(0, s.length(), colored(textColor, textFont));
    // An empty key is skipped instead of being searched for. Only the first match gets the key
    // run, and because that run is added last it wins over the whole-text run there.
    const int at = keyString.isEmpty() ? -1 : int(text.indexOf(keyString, 0, Qt::CaseSensitive));
    if (at >= 0) s.addAttributes(at, int(keyString.size()), colored(keyColor, keyFont));
    setAttributedText(label, s);
}

void setAttributedStrings(QLabel* label, const QStringList& strings, const QList<std::optional<QColor>>& colors,
                          const QList<std::optional<QFont>>& fonts, const QList<std::optional<int>>& styles) {
    if (!label) return;
    const QString text = strings.join(QString());
    if (text.isEmpty()) return;
    QpAttributedString s(text);
    qsizetype position = 0;
    for (int i = 0; i < strings.size(); ++i) {
        const QString& piece = strings.at(i);
        if (piece.isEmpty()) continue;
        // Each piece is searched for from the end of the previous match. With "ab","ab" joined
        // into "abab", the second piece gets 2..4, not 0..2 again.
        const qsizetype at = text.indexOf(piece, position, Qt::CaseInsensitive);
        if (at < 0) continue;
        QpAttributedString::Attributes a;
        if (i < colors.size() && colors.at(i)) a.color = colors.at(i);
        if (i < fonts.size() && fonts.at(i)) a.font = fonts.at(i);
        if (i < styles.size() && styles.at(i)) a.strikethroughStyle = styles.at(i);
        s.addAttributes(int(at), int(piece.size()), a);
        position = at + piece.size();
    }
    setAttributedText(label, s);
}
