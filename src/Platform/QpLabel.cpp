/*
 * Keeps a QLabel in plain text, left-aligned and vertically centred, and paints a one-line text
 * wider than its contents rect itself, elided by the chosen mode. Every other case goes to
 * QLabel's own painting. The line count, elide mode, colour and font setters all feed that paint
 * decision.
 */
#include "QpLabel.h"
#include <QTextDocument>
#include <QPainter>
#include <QStyle>

QpLabel::QpLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenExternalLinks(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QpLabel::QpLabel(const QString& text, QWidget* parent) : QpLabel(parent) { setText(text); }

QpLabel* QpLabel::styled(QWidget* parent, const QString& name, qreal points, const QColor& color, bool bold) {
    auto* label = new QpLabel(parent);
    label->setObjectName(name);
    label->setFontSize(points, bold);
    label->setTextColor(color);
    return label;
}

// Only exactly 1 turns word wrap off: 0 and any count above 1 both wrap, and paintEvent elides
// only when the count is 1.
void QpLabel::setNumberOfLines(int lines) {
    m_lines = lines;
    setWordWrap(lines != 1);
}

// Repaints so that the new mode shows even though the text has not changed.
void QpLabel::setElideMode(Qt::TextElideMode mode) {
    m_elide = mode;
    update();
}

QColor QpLabel::textColor() const { return palette().color(QPalette::WindowText); }

// Both roles are set so the colour holds whether the style draws with WindowText or with Text.
void QpLabel::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

// The size is in pixels, rounded and at least 1: 13.6 gives 14 and 0.3 gives 1.
void QpLabel::setFontSize(qreal points, bool bold) {
    QFont f = font();
    f.setPixelSize(qMax(1, qRound(points)));
    f.setBold(bold);
    setFont(f);
}

// One line that does not fit ends in an ellipsis instead of being cut through a glyph. Styled text
// (struck prices, coloured parts) is drawn by the label itself: its markup is no text to cut.
void QpLabel::paintEvent(QPaintEvent* event) {
    const QString t = text();
    const QRect r = contentsRect();
    const QFontMetrics fm(font());
    const bool styled = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    // In each of these cases there is nothing to elide, so QLabel paints as usual, wrapping
    // included.
    if (m_lines != 1 || styled || t.isEmpty() || t.contains(QLatin1Char('\n')) || fm.horizontalAdvance(t) <= r.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(), isEnabled(),
                          fm.elidedText(t, m_elide, r.width()), foregroundRole());
}
