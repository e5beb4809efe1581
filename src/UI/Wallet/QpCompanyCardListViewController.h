#pragma once
#include "QpBaseViewController.h"
#include "QpModelCompanyVoucherItem.h"
#include "QpModelRef.h"
#include "QpPagedList.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QpTableView;

// The usable company cards, ten at a time, as a page of the company-card main page; a row opens the
// card's detail. QpCompanyCardInvalidListViewController is the same list of the other cards.
class QpCompanyCardListViewController : public QpBaseViewController, public QpTableViewDataSource, public QpTableViewDelegate {
    Q_OBJECT
public:
    using Cards = QpPagedList<QpModelRef<QpModelCompanyVoucherItem>>;

    QpCompanyCardListViewController();

    // The `type` the list asks for: 1 the usable cards, 0 the others.
    virtual int cardType() const { return 1; }

    QpTableView* tableView() const { return m_table; }
    Cards* companyCardArray() const { return m_list; }

    void viewDidLoad() override;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    QpTableView* m_table = nullptr;
    Cards* m_list = nullptr;
};

class QpCompanyCardInvalidListViewController : public QpCompanyCardListViewController {
    Q_OBJECT
public:
    QpCompanyCardInvalidListViewController();
    int cardType() const override { return 0; }
};
