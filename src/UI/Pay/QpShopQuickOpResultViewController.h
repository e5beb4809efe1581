#pragma once
#include "QpBaseViewController.h"

#include <QPointer>
#include <QVariant>

class QpButton;
class QpLabel;
class QpTimer;

// "闪付成功" / "闪提成功": the result of a store quick pass, a code payment or the quick pick-up of an
// order. It shows the store, the time, the amounts and the check text the customer shows at the
// counter, and after a countdown moves on to the order list by itself.
class QpShopQuickOpResultViewController : public QpBaseViewController {
    Q_OBJECT
    // 0 store quick pass, 1 quick pick-up of an order, 2 code payment.
    Q_PROPERTY(int type READ type WRITE setType)
    // The merchant's name; "A(B)" holds the merchant A and the store B.
    Q_PROPERTY(QString iMerchantName READ iMerchantName WRITE setIMerchantName)
    Q_PROPERTY(QString iShopName READ iShopName WRITE setIShopName)
    Q_PROPERTY(QString iTime READ iTime WRITE setITime)
    Q_PROPERTY(QString iCost READ iCost WRITE setICost)     // already formatted
    Q_PROPERTY(QString iPrice READ iPrice WRITE setIPrice)   // already formatted
    // Seconds before the page moves on; 0 means 30.
    Q_PROPERTY(uint iCountDownNumber READ iCountDownNumber WRITE setICountDownNumber)
    Q_PROPERTY(QString iCheckString READ iCheckString WRITE setICheckString)
    Q_PROPERTY(QVariant iOrderId READ iOrderId WRITE setIOrderId)   // kept, not shown
public:
    explicit QpShopQuickOpResultViewController(QWidget* parent = nullptr);

    static constexpr uint kDefaultCountDown = 30;

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    QString iMerchantName() const { return m_merchantName; }
    void setIMerchantName(const QString& name) { m_merchantName = name; }
    QString iShopName() const { return m_shopName; }
    void setIShopName(const QString& name) { m_shopName = name; }
    QString iTime() const { return m_time; }
    void setITime(const QString& time) { m_time = time; }
    QString iCost() const { return m_cost; }
    void setICost(const QString& cost) { m_cost = cost; }
    QString iPrice() const { return m_price; }
    void setIPrice(const QString& price) { m_price = price; }
    uint iCountDownNumber() const { return m_countDown; }
    void setICountDownNumber(uint seconds) { m_countDown = seconds; }
    QString iCheckString() const { return m_checkString; }
    void setICheckString(const QString& text) { m_checkString = text; }
    QVariant iOrderId() const { return m_orderId; }
    void setIOrderId(const QVariant& orderId) { m_orderId = orderId; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The merchant and store of a name "A(B)": A and B; nothing when the name has no such form.
    static std::optional<std::pair<QString, QString>> splitMerchantName(const QString& name);

    // To the order list (an order list already on the stack is reused with all orders shown).
    void actionPayToOrder();
    void actionPickupToOrder();
    // Back to the store page.
    void actionPayToShop();

    bool isCounting() const;
    QpLabel* ibShopName() const { return m_shopNameLabel; }
    QpLabel* ibTime() const { return m_timeLabel; }
    QpLabel* ibCost() const { return m_costLabel; }
    QpLabel* ibPrice() const { return m_priceLabel; }
    QpLabel* ibCheckString() const { return m_checkLabel; }
    QpLabel* ibCountDown() const { return m_countDownLabel; }
    QWidget* ibOpViewPay() const { return m_opViewPay; }
    QWidget* ibOpViewPickup() const { return m_opViewPickup; }
    QWidget* ibAnimation() const { return m_animation; }
    QpButton* payToOrderButton() const { return m_payToOrder; }
    QpButton* payToShopButton() const { return m_payToShop; }
    QpButton* pickupToOrderButton() const { return m_pickupToOrder; }

private:
    QString titleText() const;
    void fillLabels();
    void startCountDown();
    void tick();
    void stopCountDown();
    void toOrderList();

    int m_type = 0;
    QString m_merchantName, m_shopName, m_time, m_cost, m_price, m_checkString;
    uint m_countDown = 0;
    QVariant m_orderId;

    QpTimer* m_timer = nullptr;
    QpLabel* m_shopNameLabel = nullptr;
    QpLabel* m_timeLabel = nullptr;
    QpLabel* m_costLabel = nullptr;
    QpLabel* m_priceLabel = nullptr;
    QpLabel* m_checkLabel = nullptr;
    QpLabel* m_countDownLabel = nullptr;
    QWidget* m_opViewPay = nullptr;
    QWidget* m_opViewPickup = nullptr;
    QWidget* m_animation = nullptr;
    QpButton* m_payToOrder = nullptr;
    QpButton* m_payToShop = nullptr;
    QpButton* m_pickupToOrder = nullptr;
};
