#pragma once
#include "QpBaseViewController.h"
#include "QpModelMyWallet.h"
#include "QpMoneyCall.h"
#include "QpModelOrderGroupBase.h"
#include "QpModelRef.h"

#include <QVariant>

class QpButton;
class QpLabel;
class QpPage;

// "向商户付款": pays the deposit of a non-standard order from the wallet balance alone, then gives way
// to the product's application-success page.
class QpNewNostandPayViewController : public QpBaseViewController {
    Q_OBJECT
    // The order as its opener holds it: QpModelRef<QpModelOrderGroupCreate> or QpModelRef<QpModelOrderGroup>.
    Q_PROPERTY(QVariant orderGroup READ orderGroupValue WRITE setOrderGroupValue)
public:
    explicit QpNewNostandPayViewController(QWidget* parent = nullptr);

    QVariant orderGroupValue() const { return m_orderGroupValue; }
    void setOrderGroupValue(const QVariant& value);
    const QpModelRef<QpModelOrderGroupBase>& orderGroup() const { return m_orderGroup; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void payBarginClick();
    void backActionProcess();

    QpLabel* merchantName() const { return m_merchantName; }
    QpLabel* bargin() const { return m_bargin; }
    QpLabel* walefareTotal() const { return m_walefareTotal; }
    QpButton* payBtn() const { return m_payBtn; }

private:
    void getAvailableWelfare();

    QVariant m_orderGroupValue;
    QpModelRef<QpModelOrderGroupBase> m_orderGroup;
    QpModelRef<QpModelMyWallet> m_personalWelfare;
    QpMoneyCall m_payment{this, QpOutcomeRecord::Orders};

    QpPage* m_page = nullptr;
    QpLabel* m_merchantName = nullptr;
    QpLabel* m_bargin = nullptr;
    QpLabel* m_walefareTotal = nullptr;
    QpButton* m_payBtn = nullptr;
};
