#pragma once
#include "QpBaseViewController.h"
#include "QpMoney.h"

#include <QPointer>

class QpButton;
class QpNavigationController;
class QpLabel;

// The trade result page: "支付成功" for an order that was paid, "交易成功" for one submitted for
// payment on delivery, with the amount and a way to the order list. There is no way back to the
// payment: no back item, and the back swipe is off while the page is shown.
class QpCreateDeliveryCashOrder : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QpMoney payMoney READ payMoney WRITE setPayMoney)
    // 1 paid, 0 submitted for payment on delivery; other values set nothing.
    Q_PROPERTY(int successType READ successType WRITE setSuccessType)
public:
    explicit QpCreateDeliveryCashOrder(QWidget* parent = nullptr);

    QpMoney payMoney() const { return m_payMoney; }
    void setPayMoney(QpMoney money) { m_payMoney = money; }
    int successType() const { return m_successType; }
    void setSuccessType(int type) { m_successType = type; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Pushes a new order list onto the root frame's current stack.
    void orderListClick();

    QpLabel* monyLable() const { return m_money; }
    QpLabel* tipLable() const { return m_tip; }
    QpButton* orderListButton() const { return m_orderList; }

private:

    QpMoney m_payMoney;
    int m_successType = 0;
    QpLabel* m_money = nullptr;
    QpLabel* m_tip = nullptr;
    QpButton* m_orderList = nullptr;
};
