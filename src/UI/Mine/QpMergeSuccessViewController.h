#pragma once
#include "QpBaseViewController.h"

class QpButton;
class QpLabel;

// The account merge's result ("操作成功"): which account went into which, and the way back to the
// profile page. The merge leaves the session as it is: nothing signs in again.
class QpMergeSuccessViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString mainAccount READ mainAccount WRITE setMainAccount)
    Q_PROPERTY(QString mergedAccount READ mergedAccount WRITE setMergedAccount)
public:
    explicit QpMergeSuccessViewController(QWidget* parent = nullptr);

    QString mainAccount() const { return m_mainAccount; }
    void setMainAccount(const QString& account) { m_mainAccount = account; }
    QString mergedAccount() const { return m_mergedAccount; }
    void setMergedAccount(const QString& account) { m_mergedAccount = account; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QpLabel* tipLabel() const { return m_tip; }
    QpButton* returnButton() const { return m_return; }

    // Signs in again as the stored user (no identity) and returns to the home tab. Nothing on the page
    // starts it: the merge keeps the main account's session.
    void doSwitch();

private:
    QString m_mainAccount;
    QString m_mergedAccount;
    QpLabel* m_tip = nullptr;
    QpButton* m_return = nullptr;
};
