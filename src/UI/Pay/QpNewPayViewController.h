#pragma once
#include "QpModelMyWallet.h"
#include "QpModelOrderGroupBase.h"
#include "QpModelRechargeOption.h"
#include "QpModelRef.h"
#include "QpMoney.h"
#include "QpPayDeduction.h"
#include "QpPayScreenBase.h"

#include <QVariant>
#include <array>

class QpButton;
class QpImageView;
class QpLabel;
class QpPage;
class QpPayMethodList;

// "支付详情": pays an order (service 1, or 4 for a merchant-voucher order) partly or wholly from the
// platform balances in one of three sequences and the rest through the payment provider; with `option`
// set it buys merchant vouchers instead (welfare and the provider only).
class QpNewPayViewController : public QpPayScreenBase {
    Q_OBJECT
    Q_PROPERTY(int serviceFor READ serviceFor WRITE setServiceFor)
    // The order as its opener holds it: QpModelRef<QpModelOrderGroupCreate> or QpModelRef<QpModelOrderGroup>.
    Q_PROPERTY(QVariant orderGroup READ orderGroupValue WRITE setOrderGroupValue)
    Q_PROPERTY(QpModelRef<QpModelRechargeOption> option READ option WRITE setOption)
public:
    explicit QpNewPayViewController(QWidget* parent = nullptr);

    int serviceFor() const { return m_serviceFor; }
    void setServiceFor(int service) { m_serviceFor = service; }
    QVariant orderGroupValue() const { return m_orderGroupValue; }
    void setOrderGroupValue(const QVariant& value);
    const QpModelRef<QpModelOrderGroupBase>& orderGroup() const { return m_orderGroup; }
    const QpModelRef<QpModelRechargeOption>& option() const { return m_option; }
    void setOption(const QpModelRef<QpModelRechargeOption>& option) { m_option = option; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The pay button: an order's payment, or the purchase of merchant vouchers.
    void processPayCheck();
    void merchantVoucherOrderChreateAndPay();
    // A tap on the option of a sequence (counts only when the option is available).
    void handleTap(int sequence);

    QpMoney price() const { return m_price; }
    QpMoney waleToal() const { return m_options.amount; }
    int paySequence() const { return m_paySequence; }
    bool isOptionAvailable(int sequence) const;

    QWidget* topView() const { return m_topView; }
    QWidget* optionView(int sequence) const { return m_optionViews.at(sequence); }
    QpLabel* optionLabel(int sequence) const { return m_optionLabels.at(sequence); }
    QpImageView* optionIcon(int sequence) const { return m_optionIcons.at(sequence); }
    QpLabel* accountDiscountLable() const { return m_accountDiscount; }
    QpLabel* accountDiscountDesLable() const { return m_accountDiscountDes; }
    QWidget* desView() const { return m_desView; }
    QpPayMethodList* payMethordTable() const { return m_methodTable; }

protected:
    void showResult(bool paid) override;
    // No option could be offered: the balances cannot pay.
    QString payDisabledReason() const override;

private:
    bool purchase() const { return bool(m_option); }
    bool drawnBefore() const;
    void getAvailableWelfare();
    void initBaseTypeView();
    void getPayMethordList();
    void availableWelfareLayout();
    void updateChoose(int sequence);
    void updateHeader();
    // Whether a remainder is left for the provider and no type can take it (toasts then).
    bool refusesRemainder(bool remainderDue);
    void payProductBill();
    void alipayProductPayProcess();

    int m_serviceFor = 1;
    QVariant m_orderGroupValue;
    QpModelRef<QpModelOrderGroupBase> m_orderGroup;
    QpModelRef<QpModelRechargeOption> m_option;

    QpMoney m_price;
    QString m_merchantId;   // purchase: the option's merchant as "%lld"
    QpPayDeduction::Options m_options;
    int m_paySequence = 0;
    bool m_listGone = false;   // the types answer failed: the list stays hidden
    bool m_laidOut = false;    // the options have been worked out at least once

    QWidget* m_topView = nullptr;
    std::array<QWidget*, 3> m_optionViews{};
    std::array<QpLabel*, 3> m_optionLabels{};
    std::array<QpImageView*, 3> m_optionIcons{};
    QpLabel* m_accountDiscount = nullptr;
    QWidget* m_desView = nullptr;
    QpLabel* m_accountDiscountDes = nullptr;
};
