#pragma once
#include "QpSystemStyle.h"
#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QHBoxLayout;
class QPushButton;
class QpNavigationItem;

// The bar at the top of a navigation stack: status-bar strip, left items (or the back button),
// the title or title view, right items. Shows the item of the top screen.
class QpNavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStatusBarHeight = 20;
    static constexpr int kBarHeight = 44;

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
    QPushButton* backButton() const { return m_back; }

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
    QPushButton* m_back = nullptr;
    QPointer<QWidget> m_titleView;
    QColor m_barTint = QpSystemStyle::kBackground;
    QColor m_tint = QpSystemStyle::kText;
    QColor m_titleColor = QpSystemStyle::kText;
    qreal m_alpha = 1.0;
};
