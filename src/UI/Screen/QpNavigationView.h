#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "QpButton.h"

// A navigation bar drawn as an ordinary view, for screens that lay out their own bar: a back button
// that pops the selected tab's stack, a title area the screen fills, and a "more" button whose menu
// offers "   首页" (go to the home tab) and "   分享" (shareClick, when set).
class QpNavigationView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;   // status-bar strip and bar

    explicit QpNavigationView(QWidget* parent = nullptr);

    QWidget* contentView() const { return m_contentView; }
    QWidget* titleView() const { return m_titleView; }
    QpButton* leftBarItem() const { return m_leftBarItem; }
    QpButton* rightBarItem() const { return m_rightBarItem; }
    std::function<void()> shareClick() const { return m_shareClick; }
    void setShareClick(std::function<void()> click) { m_shareClick = std::move(click); }

    QSize sizeHint() const override { return QSize(375, kHeight); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_contentView = nullptr;
    QPointer<QWidget> m_titleView;
    QPointer<QpButton> m_leftBarItem, m_rightBarItem;
    std::function<void()> m_shareClick;
};
