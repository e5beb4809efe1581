#pragma once
#include "QpMerchantModle.h"
#include "QpRechargeBaseViewController.h"

// "话费充值": points spent on a phone top-up, from the first merchant the server lists, for the
// number and name of the signed-in user unless they are changed.
class QpRechargeMobileViewController : public QpRechargeBaseViewController {
    Q_OBJECT
public:
    explicit QpRechargeMobileViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void netGetMerchantList();
    QpModelRef<QpMerchantModle> merchant() const;
    QString lastUniqueId() const { return m_uuid; }

protected:
    int rechargeType() const override { return 2; }
    void initTableView() override;
    void optionTapped(const QpModelRechargeOption& option) override;
    void orderNotice() override { netGetMerchantList(); }

private:
    QString m_uuid;
};
