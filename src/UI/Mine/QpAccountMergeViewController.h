#pragma once
#include "QpAccountMergeBaseViewController.h"
#include "QpGestureRecognizerDelegate.h"

// Account merge, step 1: proves the main account (the one signed in, as a mobile number or an e-mail
// address) by its code, then opens step 2 with it.
class QpAccountMergeViewController : public QpAccountMergeBaseViewController, public QpGestureRecognizerDelegate {
    Q_OBJECT
public:
    explicit QpAccountMergeViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    // Checks the main account's code with the server, then opens step 2.
    void actionMain() override;
};
