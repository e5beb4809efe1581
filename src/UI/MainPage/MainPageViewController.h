#pragma once
#include "QpPlaceholderViewController.h"

// The home page, the root of the first tab. Until the home screens are built it only does what the
// start-up relies on: when its view loads it starts the first login of the process.
class MainPageViewController : public QpPlaceholderViewController {
    Q_OBJECT
public:
    MainPageViewController();
    void viewDidLoad() override;
};
