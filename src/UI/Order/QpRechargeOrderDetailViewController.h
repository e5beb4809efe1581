#pragma once
#include "QpTopUpDetailBaseViewController.h"

// "转充详情": a recharge paid with points, of a merchant's member card (order type 5) or of a mobile phone
// (any other type; the type is the opener's, not the loaded order's). It shows the state with the trade
// lines, the merchant's phone, the card or phone recharged, the amount and what paid it, and the delete
// button once the recharge has ended (completed or refunded); while it runs the action bar is out of view.
// No cancellation, payment or countdown.
class QpRechargeOrderDetailViewController : public QpTopUpDetailBaseViewController {
    Q_OBJECT
public:
    static constexpr int kMemberCardType = 5;
    static inline const QString kTitle = QStringLiteral("转充详情");

    explicit QpRechargeOrderDetailViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;

protected:
    QString screenTitle() const override { return kTitle; }
    void processStatusView() override;

private:
    bool isMemberCard() const;
    void showCard();
};
