#pragma once
#include "QpBaseViewController.h"
#include "QpModelMyWallet.h"
#include "QpModelRef.h"
#include "QpTableLayoutDelegate.h"

class QpTableView;

// "积分转送", the recipient step: the points balance, the recipient's full name and mobile number.
// The server checks that name and number belong together before the submit step opens.
class QpWalletTransferVerifyViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    explicit QpWalletTransferVerifyViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void initTableView();
    // "下一步": the checks in order, then the recipient check on the server.
    void actionNext();

    const QpModelRef<QpModelMyWallet>& dataWelfare() const { return m_dataWelfare; }
    QpTableView* ibTableView() const { return m_tableView; }

    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;

private:
    void netWallet();
    QpModelRef<QpModelMyWallet> m_dataWelfare;
    QpTableView* m_tableView = nullptr;
};
