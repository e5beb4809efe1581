#pragma once
#include "QpTopUpDetailBaseViewController.h"

// "充值详情": merchant vouchers bought online (order type 7). While the order waits for payment (status 2)
// it counts down the time left to pay and offers to cancel (at once, without asking) and to pay again
// through the payment screen (service 4); in every state it shows the purchase, the amounts and the
// merchant's phone, and offers deletion. A refund under way (102) moves the action bar out of view.
class QpMerchantVoucherDetailViewController : public QpTopUpDetailBaseViewController {
    Q_OBJECT
public:
    static constexpr int kPayService = 4;
    static inline const QString kTitle = QStringLiteral("充值详情");
    static inline const QString kPayAgainTitle = QStringLiteral("立即支付");

    explicit QpMerchantVoucherDetailViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    // Pushes the payment screen with service 4 and the loaded order group.
    void payAgain();

protected:
    QString screenTitle() const override { return kTitle; }
    void footerAction(int tag) override;
    bool processOwnAction(const QString& title) override;
    void processStatusView() override;

private:
    // The status, trade lines, notice and bar position of the status table; false for a status outside it.
    bool showStatus(qint64 status);
};
