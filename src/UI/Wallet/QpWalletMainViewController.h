#pragma once
#include "QpBaseViewController.h"
#include "QpModelMyWallet.h"
#include "QpModelRef.h"
#include "QpTableLayoutDelegate.h"

class QpLabel;
class QpTableView;

// "我的钱包": the wallet total over the balances of points, company cards and merchant vouchers, and
// the ways on to the points page, the card and voucher lists, the recharges and the points transfer.
// The wallet is asked for again at every appearance, so the balances are fresh after any of them.
class QpWalletMainViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    explicit QpWalletMainViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Builds the rows from the last wallet ("0.00" for what it lacks).
    void initTableView();
    void netWallet();

    const QpModelRef<QpModelMyWallet>& dataWelfare() const { return m_dataWelfare; }
    QpTableView* ibTableView() const { return m_tableView; }
    QpLabel* ibWelfearLabel() const { return m_welfareLabel; }

    // A row tap: the row is known by its title as the string table gives it.
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    QpModelRef<QpModelMyWallet> m_dataWelfare;
    QpTableView* m_tableView = nullptr;
    QpLabel* m_welfareLabel = nullptr;
};
