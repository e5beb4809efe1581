#pragma once
#include <QPointer>
#include "QpBaseViewController.h"

class QpTabView;

// Developers' trial of the paged tab view: four pages of the "Test" storyboard. Nothing in the
// application opens it; it is reached through the screen registry ("Test", "TestMainViewController").
class TestMainViewController : public QpBaseViewController {
    Q_OBJECT
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    QpTabView* ibTab() const { return m_tab; }

private:
    QpTabView* m_tab = nullptr;   // a child of the screen
};
