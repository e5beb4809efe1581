#pragma once
#include "QpBaseViewController.h"
#include "QpMerchantVoucherCell.h"
#include "QpModelMerchantVoucherItem.h"
#include "QpModelRef.h"
#include "QpPagedList.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QpTableView;

// The merchant vouchers ("商户卡券"): one entry per merchant with its balance and notice, loaded from
// the start each time the screen appears. A row opens the merchant, its buttons the merchant's voucher
// history and the voucher recharge; the bar's menu opens the history of all merchants and the rules.
class QpMerchantVoucherListViewController : public QpBaseViewController, public QpTableViewDataSource,
                                            public QpTableViewDelegate, public QpMerchantVoucherCellDelegate {
    Q_OBJECT
public:
    using Vouchers = QpPagedList<QpModelRef<QpModelMerchantVoucherItem>>;

    QpMerchantVoucherListViewController();

    // The merchant id of an entry as a number: its text read as a 64-bit integer, 0 when it is none.
    static qint64 merchantNumber(const QString& merchantId);

    QpTableView* tableView() const { return m_table; }
    Vouchers* voucherArray() const { return m_list; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

    void detailClick(const QpIndexPath& indexPath) override;
    void rechargeClick(const QpIndexPath& indexPath) override;

private:
    QpTableView* m_table = nullptr;
    Vouchers* m_list = nullptr;
    QpMerchantVoucherCell* m_prototypeCell = nullptr;
};
