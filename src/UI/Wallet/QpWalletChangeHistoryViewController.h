#pragma once
#include "QpBaseViewController.h"
#include "QpModelRef.h"
#include "QpPagedList.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include "QpWalletChangeItem.h"
#include <QJsonObject>

class QpTableView;

// The changes of company cards or merchant vouchers, ten at a time; a row opens the change's detail.
// An empty first page lays its notice over the whole screen; the next page with records removes it.
// QpoCompanyCardHistoryViewController and QpMerchantVoucherHistoryViewController say what they list.
class QpWalletChangeHistoryViewController : public QpBaseViewController, public QpTableViewDataSource,
                                            public QpTableViewDelegate {
    Q_OBJECT
public:
    using Changes = QpPagedList<QpModelRef<QpWalletChangeItem>>;

    QpTableView* tableView() const { return m_table; }
    Changes* historyArray() const { return m_list; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

protected:
    QpWalletChangeHistoryViewController() = default;

    virtual QString title() const = 0;
    virtual QString emptyMessage() const = 0;
    // The body of a page beyond startIdx and pageSize.
    virtual QJsonObject filters() const = 0;
    virtual QpScreenId detailScreen() const = 0;

private:
    QpTableView* m_table = nullptr;
    Changes* m_list = nullptr;
};

// The changes of the company cards ("企业券历史").
class QpoCompanyCardHistoryViewController : public QpWalletChangeHistoryViewController {
    Q_OBJECT
public:
    QpoCompanyCardHistoryViewController();

protected:
    QString title() const override;
    QString emptyMessage() const override;
    QJsonObject filters() const override;
    QpScreenId detailScreen() const override { return QpScreens::CompanyCardHistoryDetail; }
};

// The changes of the merchant vouchers of one merchant, or of all with `merchantId` "0" ("商户券历史").
class QpMerchantVoucherHistoryViewController : public QpWalletChangeHistoryViewController {
    Q_OBJECT
    Q_PROPERTY(QString merchantId READ merchantId WRITE setMerchantId)
public:
    QpMerchantVoucherHistoryViewController();

    QString merchantId() const { return m_merchantId; }
    void setMerchantId(const QString& id) { m_merchantId = id; }

protected:
    QString title() const override;
    QString emptyMessage() const override;
    QJsonObject filters() const override;
    QpScreenId detailScreen() const override { return QpScreens::MerchantVoucherHistoryDetail; }

private:
    QString m_merchantId;
};
