#pragma once
#include "QpOrderDetailBaseViewController.h"

class QpPage;
class QpButton;
class QpLabel;
class QpOrderConfirmProductListViewCell;

// "我的订单" of a non-standard product's order, whose price the merchant settles with the buyer and for
// which a deposit may be owed: the state with the deposit line and the price, the deposit box, the
// points note, the buyer's message, the merchant (a tap opens its page), the product (a tap opens its
// page), the merchant's telephone, and the actions of the deposit flow: pay the deposit, cancel
// (warned once the deposit is paid) and delete. No payment countdown.
class QpNoStandardorderDeatilViewController : public QpOrderDetailBaseViewController {
    Q_OBJECT
public:
    static inline const QString kPayDepositTitle = QStringLiteral("支付定金");

    explicit QpNoStandardorderDeatilViewController(QWidget* parent = nullptr);

    // The parts the tests and the status display read.
    QpPage* ibScrollView() const { return m_page; }
    QWidget* footerView() const { return m_footer; }
    QpButton* firstButton() const { return m_first; }
    QpButton* secondButton() const { return m_second; }
    QpLabel* statusLabel() const { return m_status; }
    QpLabel* informationLabel() const { return m_information; }
    QWidget* priceView() const { return m_priceView; }
    QpLabel* priceLabel() const { return m_price; }
    QpLabel* depositLabel() const { return m_deposit; }
    QWidget* barginView() const { return m_barginView; }
    QpLabel* depositStateLabel() const { return m_depositState; }
    QWidget* scoreView() const { return m_scoreView; }
    QpLabel* scoreLabel() const { return m_score; }
    QWidget* messageView() const { return m_messageView; }
    QpLabel* messageLabel() const { return m_message; }
    QpLabel* buyerNameLabel() const { return m_buyerName; }
    QpLabel* buyerPhoneLabel() const { return m_buyerPhone; }
    QWidget* merchantView() const { return m_merchantView; }
    QpLabel* merchantNameLabel() const { return m_merchantName; }
    QWidget* productView() const { return m_productView; }
    QpOrderConfirmProductListViewCell* productLine() const { return m_productLine; }
    // The label tagged 1006: the introduction in place of a price that is not set.
    QpLabel* secondIntroductionLabel() const { return m_secondIntroduction; }
    QpButton* phoneButton() const { return m_phone; }

    void handleMerchantTap();
    void handleProductTap();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    void processStatusView() override;
    bool processOwnAction(const QString& title) override;

private:
    void buildContent();
    void showStatus();
    void showRest();
    void setButton(QpButton* button, const QString& title, int style);

    QpPage* m_page = nullptr;
    QpLabel* m_status = nullptr;
    QpLabel* m_information = nullptr;
    QWidget* m_barginView = nullptr;
    QpLabel* m_depositState = nullptr;
    QWidget* m_scoreView = nullptr;
    QpLabel* m_score = nullptr;
    QWidget* m_messageView = nullptr;
    QpLabel* m_message = nullptr;
    QWidget* m_priceView = nullptr;
    QpLabel* m_price = nullptr;
    QpLabel* m_deposit = nullptr;
    QWidget* m_merchantView = nullptr;
    QpLabel* m_merchantName = nullptr;
    QWidget* m_productView = nullptr;
    QpOrderConfirmProductListViewCell* m_productLine = nullptr;
    QpLabel* m_secondIntroduction = nullptr;
    QpLabel* m_buyerName = nullptr;
    QpLabel* m_buyerPhone = nullptr;
    QpButton* m_phone = nullptr;
    QWidget* m_footer = nullptr;
    QpButton* m_first = nullptr;
    QpButton* m_second = nullptr;
};
