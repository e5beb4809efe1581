#pragma once
#include "QpButton.h"
#include "QpSystemStyle.h"
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class QHBoxLayout;
class QPainter;
class QpNavigationItem;

// The bar at the top of a navigation stack: status-bar strip, left items (or the back button),
// the title or title view, right items. Shows the item of the top screen.
class QpNavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStatusBarHeight = 20;
    static constexpr int kBarHeight = 44;
    // The back arrow: a chevron on a square canvas of kBackIndicatorSide points, in a button of
    // kBackButtonWidth by kBarHeight. Bar items that go back draw the same arrow.
    static constexpr int kBackIndicatorSide = 22;
    static constexpr int kBackButtonWidth = 36;
    static void drawBackIndicator(QPainter& painter, const QColor& color);
    // The arrow as an image of kBackIndicatorSide points at twice the resolution.
    static QImage backIndicatorImage(const QColor& color);

    explicit QpNavigationBar(QWidget* parent = nullptr);

    void showItem(QpNavigationItem* item, bool showBackButton);
    QpNavigationItem* item() const { return m_item; }

    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor& color);
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor& color);
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& color);
    qreal barAlpha() const { return m_alpha; }
    void setBarAlpha(qreal alpha);

    QString titleText() const;
    QpButton* backButton() const { return m_back; }

Q_SIGNALS:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QPointer<QpNavigationItem> m_item;
    bool m_showBack = false;
    QHBoxLayout* m_left = nullptr;
    QHBoxLayout* m_right = nullptr;
    QHBoxLayout* m_center = nullptr;
    QLabel* m_title = nullptr;
    QpButton* m_back = nullptr;
    QPointer<QWidget> m_titleView;
    QColor m_barTint = QpSystemStyle::kBackground;
    QColor m_tint = QpSystemStyle::kText;
    QColor m_titleColor = QpSystemStyle::kText;
    qreal m_alpha = 1.0;
};
