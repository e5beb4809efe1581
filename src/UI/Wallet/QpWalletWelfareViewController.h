#pragma once
#include "QpBaseViewController.h"

class QpButton;
class QpLabel;

// "我的积分": the points balance, asked for at every appearance, and the way to the points history.
class QpWalletWelfareViewController : public QpBaseViewController {
    Q_OBJECT
public:
    explicit QpWalletWelfareViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QpLabel* ibWalfearLabel() const { return m_balance; }
    QpButton* historyButton() const { return m_history; }

private:
    void netWallet();
    QpLabel* m_balance = nullptr;
    QpButton* m_history = nullptr;
};
