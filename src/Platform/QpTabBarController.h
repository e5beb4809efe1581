#pragma once
#include "QpViewController.h"
#include <QList>

class QStackedLayout;
class QHBoxLayout;

// A container of screens with a bar of tabs at the bottom. The bar widget can be replaced
// by a custom one; selection goes through setSelectedIndex either way.
class QpTabBarController : public QpViewController {
    Q_OBJECT
public:
    static constexpr int kTabBarHeight = 49;

    explicit QpTabBarController(QWidget* parent = nullptr);

    void setViewControllers(const QList<QpViewController*>& controllers);
    QList<QpViewController*> viewControllers() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    QpViewController* selectedViewController() const;

    QWidget* tabBar() const { return m_tabBar; }
    void setTabBar(QWidget* bar);   // takes ownership; the default bar has one button per title
    bool isTabBarHidden() const { return m_tabBarHidden; }
    void setTabBarHidden(bool hidden);

    QList<QpViewController*> childrenForAppearance() const override;

Q_SIGNALS:
    void selectedIndexChanged(int index);

private:
    void rebuildDefaultBar();
    QList<QPointer<QpViewController>> m_controllers;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_tabBar = nullptr;
    bool m_defaultBar = true;
    bool m_tabBarHidden = false;
    int m_selected = -1;
};
