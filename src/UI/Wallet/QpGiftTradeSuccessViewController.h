#pragma once
#include "QpBaseViewController.h"

class QpButton;
class QpLabel;

// "领取成功": a gift card claimed now ("领取成功") or before ("已领取"), with its value and the server's
// message. No back item: the user goes shopping or back to the home tab, or uses the more menu.
class QpGiftTradeSuccessViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString msg MEMBER m_msg)
    Q_PROPERTY(bool isUsed MEMBER m_isUsed)
    Q_PROPERTY(QString displayAmount MEMBER m_displayAmount)
    Q_PROPERTY(QString displayUnit MEMBER m_displayUnit)
public:
    explicit QpGiftTradeSuccessViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // To the product list, in place of this page.
    void gotoRovozu();
    // Back to the home tab.
    void backtoHome();

    QpLabel* tipLable() const { return m_tipLable; }
    QpLabel* priceLable() const { return m_priceLable; }
    QpLabel* messageLable() const { return m_messageLable; }
    QpButton* shoppingButton() const { return m_shoppingButton; }
    QpButton* homeButton() const { return m_homeButton; }

private:
    QString m_msg;
    bool m_isUsed = false;
    QString m_displayAmount;
    QString m_displayUnit;
    QpLabel* m_tipLable = nullptr;
    QpLabel* m_priceLable = nullptr;
    QpLabel* m_messageLable = nullptr;
    QpButton* m_shoppingButton = nullptr;
    QpButton* m_homeButton = nullptr;
};
