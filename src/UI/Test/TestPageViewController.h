#pragma once
#include "QpBaseViewController.h"

// A plain page of the developers' "Test" storyboard (scenes "Test1" and "Test2"): it shows which
// scene it is.
class TestPageViewController : public QpBaseViewController {
    Q_OBJECT
public:
    void viewDidLoad() override;
};
