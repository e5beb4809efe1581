#include "QpLabel.h"
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

QpLabel::QpLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenExternalLinks(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QpLabel::QpLabel(const QString& text, QWidget* parent) : QpLabel(parent) { setText(text); }

void QpLabel::setNumberOfLines(int lines) {
    m_lines = lines;
    setWordWrap(lines != 1);
}

QColor QpLabel::textColor() const { return palette().color(QPalette::WindowText); }

void QpLabel::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void QpLabel::setFontSize(qreal points, bool bold) {
    QFont f = font();
    f.setPixelSize(qMax(1, qRound(points)));
    f.setBold(bold);
    setFont(f);
}

// One line that does not fit ends in an ellipsis instead of being cut through a glyph.
void QpLabel::paintEvent(QPaintEvent* event) {
    const QString t = text();
    const QRect r = contentsRect();
    const QFontMetrics fm(font());
    // Rich text (attributed strings) is laid out by QLabel; only plain text is cut with an ellipsis here.
    const bool rich = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    if (rich || m_lines != 1 || t.isEmpty() || t.contains(QLatin1Char('\n')) || fm.horizontalAdvance(t) <= r.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(), isEnabled(),
                          fm.elidedText(t, Qt::ElideRight, r.width()), foregroundRole());
}
