#pragma once
#include "QpBaseViewController.h"

class QpButton;
class QpTabView;

// "转充": the member-card and the phone top-up pages side by side under their tabs, and a button to
// the list of top-up orders.
class QpRechargeMainViewController : public QpBaseViewController {
    Q_OBJECT
public:
    explicit QpRechargeMainViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The top-up orders only.
    void actionList();

    QpTabView* ibTabView() const { return m_tabView; }
    QpButton* listButton() const { return m_list; }

private:
    QpTabView* m_tabView = nullptr;
    QpButton* m_list = nullptr;
};
