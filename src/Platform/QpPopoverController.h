#pragma once
#include "QpSystemStyle.h"
#include <QColor>
#include <QPointer>
#include <QWidget>

// A bubble with an arrow pointing at a rectangle of some view, holding a content widget, over
// the whole window. A tap outside the bubble dismisses it.
class QpPopoverController : public QObject {
    Q_OBJECT
public:
    enum ArrowDirection { ArrowUp = 1, ArrowDown = 2, ArrowLeft = 4, ArrowRight = 8, ArrowAny = 15 };
    struct Theme {
        qreal arrowHeight = 10;
        qreal arrowBase = 20;
        bool sharpArrow = true;         // a pointed tip rather than a rounded one
        QColor fillTopColor = QpSystemStyle::kPopoverFill;
        QColor fillBottomColor = QpSystemStyle::kPopoverFill;
        qreal cornerRadius = 6;
        qreal outerMargin = 4;          // from the window's edges
    };

    // The popover takes over the content widget.
    explicit QpPopoverController(QWidget* content, QObject* parent = nullptr);
    ~QpPopoverController() override;

    QWidget* content() const { return m_content; }
    Theme theme() const { return m_theme; }
    void setTheme(const Theme& theme) { m_theme = theme; }
    QSize contentSize() const { return m_contentSize; }
    void setContentSize(const QSize& size) { m_contentSize = size; }

    // Shows the bubble next to `rect` (in `view`'s coordinates), preferring below, then above,
    // then the sides, among the allowed directions.
    void presentFromRect(const QRect& rect, QWidget* view, int arrowDirections, bool animated);
    void dismiss(bool animated);
    bool isPresented() const { return m_overlay && m_overlay->isVisible(); }
    ArrowDirection arrowDirection() const { return m_arrow; }
    QRect bubbleRect() const;   // in window coordinates
    QWidget* overlay() const { return m_overlay; }

Q_SIGNALS:
    void dismissed();

private:
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_overlay;
    Theme m_theme;
    QSize m_contentSize;
    ArrowDirection m_arrow = ArrowUp;
};
