#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <optional>

// A phone-style button drawn by itself: title, image and background per state (normal,
// highlighted, disabled, selected; a state without its own value shows the normal one), a
// selected state of its own, and a hit area that can reach past its bounds.
class QpButton : public QAbstractButton {
    Q_OBJECT
public:
    enum State { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

    explicit QpButton(QWidget* parent = nullptr);
    explicit QpButton(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title, State state = Normal);
    QString title(State state = Normal) const;
    QString currentTitle() const;
    void setTitleColor(const QColor& color, State state = Normal);
    QColor titleColor(State state = Normal) const;
    QColor currentTitleColor() const;
    void setImage(const QImage& image, State state = Normal);
    QImage image(State state = Normal) const;
    QImage currentImage() const;
    void setBackgroundImage(const QImage& image, State state = Normal);
    QImage backgroundImage(State state = Normal) const;
    QImage currentBackgroundImage() const;
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    void setFontSize(qreal points, bool bold = false);
    void setTitleAlignment(Qt::Alignment alignment);
    Qt::Alignment titleAlignment() const { return m_alignment; }
    void setTitleWraps(bool wraps);   // break the title at word boundaries and line breaks

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    State currentState() const;

    // Hit area: the bounds grown by the edges (top, right, bottom, left). Until all four have been
    // set it is the bounds. Touches in the grown area that land on the parent are taken too.
    void setEnlargeEdge(qreal edge);
    void setEnlargeEdge(qreal top, qreal right, qreal bottom, qreal left);
    QRectF enlargedRect() const;
    bool pointInside(const QPointF& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    // Where the image and the title go inside the content rectangle (side by side, centred).
    virtual QRect imageRectForContentRect(const QRect& content) const;
    virtual QRect titleRectForContentRect(const QRect& content) const;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A release that ends a drag (QpTouch) lifts the button without a click.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <typename T> T valueFor(const QHash<int, T>& map) const;
    QSize titleSize(int maxWidth = 0) const;
    void watchParent();
    QHash<int, QString> m_titles;
    QHash<int, QColor> m_titleColors;
    QHash<int, QImage> m_images;
    QHash<int, QImage> m_backgrounds;
    QColor m_background;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_wraps = false;
    bool m_selected = false;
    std::optional<qreal> m_top, m_right, m_bottom, m_left;
    QObject* m_watchedParent = nullptr;
    bool m_forwarding = false;
};
