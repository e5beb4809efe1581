#include "QpLabel.h"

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
