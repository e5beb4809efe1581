#pragma once
#include "QpOrderDetailBaseViewController.h"
#include <QHash>

class QpPage;
class QpButton;
class QpImageView;
class QpLabel;

// "订单详情" of a payment made in a store: the status with the order number and time, the store's tips,
// what was paid and how, the buyer, the store (a tap opens its page), the store's telephone and one
// action button that cancels or deletes the order. No payment countdown and no payment action.
class QpOfflineProductViewController : public QpOrderDetailBaseViewController {
    Q_OBJECT
public:
    static constexpr int kTipHeight = 120;

    explicit QpOfflineProductViewController(QWidget* parent = nullptr);

    // The parts the tests and the status display read.
    QpPage* ibScrollView() const { return m_page; }
    QWidget* fotterView() const { return m_footer; }
    QpButton* actionButton() const { return m_action; }
    // 0 keeps the action bar in view, -49 moves it out.
    int toBottomHeight() const { return m_toBottom; }
    QpLabel* statusLabel() const { return m_status; }
    QpLabel* informationLabel() const { return m_information; }
    QWidget* tipLableView() const { return m_tipView; }
    QpLabel* tipLabel() const { return m_tip; }
    QWidget* priceInfoView() const { return m_priceView; }
    // 1001 total, 1002 paid with welfare points, 1010 paid with merchant vouchers, 1003 the paid line.
    QpLabel* amountLabel(int tag) const { return m_amounts.value(tag); }
    QpLabel* originePrice() const { return m_origine; }
    QpLabel* buyerNameLabel() const { return m_buyerName; }
    QpLabel* buyerPhoneLabel() const { return m_buyerPhone; }
    QWidget* merchantViewLable() const { return m_storeView; }
    QpImageView* storeImage() const { return m_storeImage; }
    // 1001 store name, 1002 merchant label, 1003 store address.
    QpLabel* storeLabel(int tag) const { return m_storeLabels.value(tag); }
    QWidget* phoneView() const { return m_phoneView; }
    QpButton* phoneButton() const { return m_phone; }

    // Opens the store's page.
    void merchantTap();
    // The action button: deletes (asking first) when titled "删除订单", else cancels at once.
    void actionTap();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    void processStatusView() override;

private:
    void buildContent();
    void showStatus();
    void showRest();
    void setBottom(int bottom);
    void setAction(const QString& title);

    QpPage* m_page = nullptr;
    QpLabel* m_status = nullptr;
    QpLabel* m_information = nullptr;
    QWidget* m_tipView = nullptr;
    QpLabel* m_tip = nullptr;
    QWidget* m_priceView = nullptr;
    QHash<int, QpLabel*> m_amounts;
    QpLabel* m_origine = nullptr;
    QpLabel* m_buyerName = nullptr;
    QpLabel* m_buyerPhone = nullptr;
    QWidget* m_storeView = nullptr;
    QpImageView* m_storeImage = nullptr;
    QHash<int, QpLabel*> m_storeLabels;
    QWidget* m_phoneView = nullptr;
    QpButton* m_phone = nullptr;
    QWidget* m_footer = nullptr;
    QpButton* m_action = nullptr;
    int m_toBottom = 0;
};
