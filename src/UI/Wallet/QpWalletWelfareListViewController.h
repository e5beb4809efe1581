/*
 * Declares the points history page, which is its own table's data source and delegate. The records
 * of the last answer are kept in m_datas and read by each data source call.
 */
#pragma once
#include "QpBaseViewController.h"
#include "QpModelRef.h"
#include "QpModelWelfareRecordList.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QpTableView;

// "积分历史": the points records of one request of up to 200 (no paging), newest as the server
// orders them; a row opens the record.
class QpWalletWelfareListViewController : public QpBaseViewController, public QpTableViewDataSource,
                                          public QpTableViewDelegate {
    Q_OBJECT
public:
    // Sent as pageSize with startIdx 0. No later page is asked for, so records beyond the first
    // 200 are not listed.
    static constexpr int kPageSize = 200;

    explicit QpWalletWelfareListViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const QpModelRef<QpModelWelfareRecordList>& datas() const { return m_datas; }
    QpTableView* ibTableview() const { return m_tableView; }

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView* tableView, int section) override;
    qreal heightForFooterInSection(QpTableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(QpTableView* tableView, int section) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    void netRecords();
    // Replaced whole by each answer before the table reloads.
    QpModelRef<QpModelWelfareRecordList> m_datas;
    QpTableView* m_tableView = nullptr;
};
