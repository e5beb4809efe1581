#pragma once
#include "QpBaseViewController.h"
#include "QpModelMerchantDetail.h"
#include "QpModelMerchantVoucherItem.h"
#include "QpModelRechargeOptionList.h"
#include "QpModelRef.h"

class QpButton;
class QpImageView;
class QpLabel;
class QpRechargeOptionGrid;

// "充值": the merchant vouchers one merchant sells. The merchant, its notice and the voucher options;
// an option within the merchant's limit goes to the payment screen as a voucher purchase. Everything
// is asked for again at each appearance, with a new purchase id.
class QpMerchantVoucherRechargeViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpModelMerchantVoucherItem> voucherItem READ voucherItem WRITE setVoucherItem)
public:
    explicit QpMerchantVoucherRechargeViewController(QWidget* parent = nullptr);

    const QpModelRef<QpModelMerchantVoucherItem>& voucherItem() const { return m_voucherItem; }
    void setVoucherItem(const QpModelRef<QpModelMerchantVoucherItem>& item) { m_voucherItem = item; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const QpModelRef<QpModelRechargeOptionList>& datasOptionList() const { return m_options; }
    QString uuid() const { return m_uuid; }
    // A face value within the list's limit (the wallet plays no part here).
    bool isOptionAvailable(const QpModelRechargeOption& option) const;
    void tapOption(int index);
    void actionToMerchant();

    QpImageView* ibInfoImage() const { return m_infoImage; }
    QpLabel* ibInfoText() const { return m_infoText; }
    QpLabel* ibDesc() const { return m_desc; }
    QWidget* ibNoRight() const { return m_noRight; }
    QpRechargeOptionGrid* ibCollection() const { return m_grid; }

private:
    void netGetMerchantInfo();
    void netGetOptionList();
    void handleMerchantInfo(const QpModelMerchantDetail& detail);

    QpModelRef<QpModelMerchantVoucherItem> m_voucherItem;
    QpModelRef<QpModelRechargeOptionList> m_options;
    QString m_uuid;
    QpImageView* m_infoImage = nullptr;
    QpLabel* m_infoText = nullptr;
    QpLabel* m_desc = nullptr;
    QWidget* m_noRight = nullptr;
    QpRechargeOptionGrid* m_grid = nullptr;
};
