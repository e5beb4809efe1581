#pragma once
#include "QpBaseViewController.h"

// The registration agreement ("注册协议"): a page of fixed text, opened from the registration form.
class QpLoginRegisterAgreementViewController : public QpBaseViewController {
    Q_OBJECT
public:
    explicit QpLoginRegisterAgreementViewController(QWidget* parent = nullptr);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
