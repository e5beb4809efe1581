#pragma once
#include "QpBaseViewController.h"

// The country and region choice of the registration storyboard ("选择国家和地区"). The registration form
// has no row that leads to it; it shows its title only.
class QpLoginRegisterSelectRegionViewController : public QpBaseViewController {
    Q_OBJECT
public:
    explicit QpLoginRegisterSelectRegionViewController(QWidget* parent = nullptr);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
