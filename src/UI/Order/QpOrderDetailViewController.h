#pragma once
#include "QpOrderDetailBaseViewController.h"

// "我的订单": a plain order detail screen. It sets up its bar and loads the order once when its view
// loads, and shows nothing of it; it does not reload on appearing or on "order".
class QpOrderDetailViewController : public QpOrderDetailBaseViewController {
    Q_OBJECT
public:
    explicit QpOrderDetailViewController(QWidget* parent = nullptr);

    QWidget* containnerView() const { return m_container; }

    void viewDidLoad() override;

protected:
    void processStatusView() override;
    bool reloadsWhileShown() const override { return false; }

private:
    QWidget* m_container = nullptr;
};
