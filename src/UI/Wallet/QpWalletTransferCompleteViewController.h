#pragma once
#include "QpBaseViewController.h"

class QpButton;

// "转送成功": the transfer is done. No way back to the form (no back item, no back swipe); closing
// returns to the wallet or points page the transfer started from.
class QpWalletTransferCompleteViewController : public QpBaseViewController {
    Q_OBJECT
public:
    explicit QpWalletTransferCompleteViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Back to the lowest wallet or points page above the root of the stack; nothing when there is none.
    void actionClose();
    QpButton* closeButton() const { return m_close; }

private:
    QpButton* m_close = nullptr;
};
