#pragma once
#include "QpBaseViewController.h"
#include "QpModelRef.h"
#include "QpWalletChangeItem.h"

class QpLabel;
class QpPage;

// One change of a company card or merchant voucher as its history listed it: the amount, the card or
// voucher, who issued it (the row left out when unknown), the kind, the time and the remark. It asks
// the server nothing. The two pages differ only in their title.
class QpWalletChangeDetailViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpWalletChangeItem> item READ item WRITE setItem)
public:
    QpModelRef<QpWalletChangeItem> item() const { return m_item; }
    void setItem(const QpModelRef<QpWalletChangeItem>& item) { m_item = item; }

    QpLabel* moneyLable() const { return m_money; }
    QpLabel* companyLable() const { return m_company; }
    QWidget* companyView() const { return m_companyView; }
    QpLabel* publishCompany() const { return m_publisher; }
    QpLabel* typeLable() const { return m_type; }
    QpLabel* timeLable() const { return m_time; }
    QpLabel* markLable() const { return m_mark; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    QpWalletChangeDetailViewController() = default;
    virtual QString title() const = 0;

private:
    QpModelRef<QpWalletChangeItem> m_item;
    QpPage* m_page = nullptr;
    QpLabel* m_money = nullptr;
    QpLabel* m_company = nullptr;
    QWidget* m_companyView = nullptr;
    QpLabel* m_publisher = nullptr;
    QpLabel* m_type = nullptr;
    QpLabel* m_time = nullptr;
    QpLabel* m_mark = nullptr;
};

class QpCompanyCardHistoryDetailViewController : public QpWalletChangeDetailViewController {
    Q_OBJECT
public:
    QpCompanyCardHistoryDetailViewController();

protected:
    QString title() const override;
};

class QpMerchantVoucherHistoryDetailViewController : public QpWalletChangeDetailViewController {
    Q_OBJECT
public:
    QpMerchantVoucherHistoryDetailViewController();

protected:
    QString title() const override;
};
