#pragma once
#include "QpBaseViewController.h"

// About ("关于我们"): the application's picture, its name and version.
class QpMineAboutViewController : public QpBaseViewController {
    Q_OBJECT
public:
    explicit QpMineAboutViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
