/*
 * Declares the launch guide page and the delegate interface it reports to. The page keeps the
 * delegate as a plain pointer it does not own. The base gotoExpr does nothing, so only a delegate
 * that overrides it reacts.
 */
#pragma once
#include "QpBaseViewController.h"

class QPushButton;

class QpLaunchGuildLineViewControllerDelegate {
public:
    virtual ~QpLaunchGuildLineViewControllerDelegate() = default;
    virtual void gotoExpr() {}
};

// The guide, shown once per guide version before the root frame; its button goes on.
class QpLaunchGuildLineViewController : public QpBaseViewController {
    Q_OBJECT
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QpLaunchGuildLineViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(QpLaunchGuildLineViewControllerDelegate* delegate) { m_delegate = delegate; }

    void actionGoToExpr();
    QPushButton* goButton() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Not owned and not cleared here when its target is destroyed.
    QpLaunchGuildLineViewControllerDelegate* m_delegate = nullptr;
    QPushButton* m_button = nullptr;
};
