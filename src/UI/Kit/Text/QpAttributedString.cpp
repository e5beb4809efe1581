/*
 * Keeps plain text with a list of attribute runs and renders it as rich text. Runs are only
 * appended. attributesAt folds every run that covers a position, so later runs win field by field.
 * toHtml cuts the text at every run boundary, looks up each piece's attributes and wraps the
 * escaped piece in a styled span.
 */
#include "QpAttributedString.h"
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Only fields set in `from` are copied, so a later run overrides just what it sets and leaves
// earlier values alone.
void merge(QpAttributedString::Attributes& into, const QpAttributedString::Attributes& from) {
    if (from.color) into.color = from.color;
    if (from.font) into.font = from.font;
    if (from.strikethroughStyle) into.strikethroughStyle = from.strikethroughStyle;
    if (from.strikethroughColor) into.strikethroughColor = from.strikethroughColor;
    if (from.lineSpacing) into.lineSpacing = from.lineSpacing;
}

QString fontRules(const QFont& font) {
    // Single quotes are dropped from the family name because the name is written inside single
    // quotes in the rule.
    QString css = u"font-family:'%1';"_s.arg(font.family().remove(QLatin1Char('\'')));
    if (font.pixelSize() > 0) css += u"font-size:%1px;"_s.arg(font.pixelSize());
    else if (font.pointSizeF() > 0) css += u"font-size:%1pt;"_s.arg(font.pointSizeF());
    css += u"font-weight:%1;"_s.arg(font.bold() ? 700 : 400);
    if (font.italic()) css += u"font-style:italic;"_s;
    return css;
}

// Escapes a piece of text so that rich text shows it as it is.
QString escaped(const QString& text) {
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    // Pairs of spaces become a non-breaking space plus a space, so rich text keeps them: four
    // spaces become "&nbsp; &nbsp; ".
    out.replace(QLatin1String("  "), QLatin1String("&nbsp; "));
    return out;
}

}  // namespace

void QpAttributedString::addAttributes(int start, int length, const Attributes& attributes) {
    // Both ends are clamped to the text. On a 12-character text, start 8 with length 10 gives the
    // run 8..12 (length 4). A negative length, or a start at or past the end, adds no run.
    const int begin = qBound(0, start, this->length());
    const int end = qBound(begin, start + qMax(0, length), this->length());
    if (end <= begin) return;
    m_runs.append({begin, end - begin, attributes});
}

QpAttributedString::Attributes QpAttributedString::attributesAt(int index) const {
    Attributes out;
    for (const Run& run : m_runs)
        if (index >= run.start && index < run.start + run.length) merge(out, run.attributes);
    return out;
}

qreal QpAttributedString::lineSpacing() const {
    qreal spacing = 0;
    for (const Run& run : m_runs)
        if (run.attributes.lineSpacing) spacing = qMax(spacing, *run.attributes.lineSpacing);
    return spacing;
}

QString QpAttributedString::toHtml() const {
    // Cut the text where any run starts or ends; each piece has one set of attributes.
    QList<int> cuts{0, length()};
    // Example: on a 10-character text, runs 2..5 and 4..8 give the sorted cuts 0,2,4,5,8,10, so
    // five pieces, each with one set of attributes.
    for (const Run& run : m_runs) cuts << run.start << run.start + run.length;
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    QString body;
    for (int i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts.at(i);
        const int to = cuts.at(i + 1);
        if (to <= from) continue;
        const Attributes a = attributesAt(from);
        QString css;
        if (a.color) css += u"color:%1;"_s.arg(a.color->name(QColor::HexRgb));
        if (a.font) css += fontRules(*a.font);
        if (a.strikethroughStyle && *a.strikethroughStyle != 0) css += u"text-decoration:line-through;"_s;
        const QString piece = escaped(m_text.mid(from, to - from));
        body += css.isEmpty() ? piece : u"<span style=\"%1\">%2</span>"_s.arg(css, piece);
    }
    // The largest spacing over all runs applies to the whole single paragraph, as a line distance
    // in whole pixels: 6.4 is written as 6px.
    const qreal spacing = lineSpacing();
    const QString block = spacing > 0
        ? u"<p style=\"margin:0;-qt-line-height-type:line-distance;line-height:%1px;\">"_s
              .arg(qRound(spacing))
        : u"<p style=\"margin:0;\">"_s;
    return u"<html><body>"_s + block + body + u"</p></body></html>"_s;
}
