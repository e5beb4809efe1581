#pragma once
#include <QColor>
#include <QLabel>

// A label that always shows its text as plain text: server texts are never read as markup.
// numberOfLines 1 keeps one line, ending in "…" when the text is wider than the label (or leaving
// out its middle, for texts whose end tells them apart); 0 wraps without limit (more than 1 wraps too).
class QpLabel : public QLabel {
    Q_OBJECT
public:
    explicit QpLabel(QWidget* parent = nullptr);
    explicit QpLabel(const QString& text, QWidget* parent = nullptr);
    // A label of that name, font size and text colour: the usual way screens make their labels.
    static QpLabel* styled(QWidget* parent, const QString& name, qreal points, const QColor& color, bool bold = false);

    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);
    QColor textColor() const;
    void setTextColor(const QColor& color);
    void setFontSize(qreal points, bool bold = false);   // system font of that size
    void setTextAlignment(Qt::Alignment alignment) { setAlignment(alignment); }
    // Where a one-line text too wide for the label loses characters: its end (the default) or its middle.
    Qt::TextElideMode elideMode() const { return m_elide; }
    void setElideMode(Qt::TextElideMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_lines = 1;
    Qt::TextElideMode m_elide = Qt::ElideRight;
};
