#pragma once
#include "QpRootFrame.h"
#include "QpScreens.h"
#include "QpTabBarView.h"
#include "QpViewController.h"
#include <QList>
#include <QPointer>
#include <memory>

#include "QpNavigationController.h"
class QpZbarService;

// The window's root after launch: four navigation stacks (home, categories, cart, mine) under the
// custom tab bar, whose centre button starts the scanner. Every screen is pushed on the stack of
// the selected tab.
class FrameWorkViewController : public QpViewController, public QpTabBarViewDelegate, public QpRootFrame {
    Q_OBJECT
public:
    explicit FrameWorkViewController(QWidget* parent = nullptr);
    ~FrameWorkViewController() override;

    // The frame whose view loaded last; null until one has.
    static FrameWorkViewController* sharedInstance();

    void viewDidLoad() override;

    QpNavigationController* getNavigationController() const override;
    void hideTabBar() override;
    void showTabBar() override;
    void tapTabMenu(int index) override;
    void createTabBar();

    void tabAction(const QVariant& sender) override;
    void kingClick() override;

    QpTabBarView* tabBar() const { return m_tabBar; }
    QList<QpNavigationController*> nvArray() const;
    QpNavigationController* mainPageNv() const { return m_mainPageNv; }
    QpNavigationController* favoriteNv() const { return m_favoriteNv; }
    QpNavigationController* cartNv() const { return m_cartNv; }
    QpNavigationController* mineNv() const { return m_mineNv; }
    QpZbarService* zbar() const { return m_zbar.get(); }

    QList<QpViewController*> childrenForAppearance() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpNavigationController* loadStack(const QpScreenId& stack);
    void layoutChildren();
    QPointer<QpTabBarView> m_tabBar;
    QPointer<QpNavigationController> m_mainPageNv, m_favoriteNv, m_cartNv, m_mineNv;
    QList<QPointer<QpNavigationController>> m_nvArray;
    int m_shownIndex = -1;
    std::unique_ptr<QpZbarService> m_zbar;
};
