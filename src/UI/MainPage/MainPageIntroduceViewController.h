#pragma once
#include "QpBaseViewController.h"

class QpButton;

// The first-run introduction shown over the whole window: one page and a close button.
class MainPageIntroduceViewController : public QpBaseViewController {
    Q_OBJECT
public:
    MainPageIntroduceViewController();
    void viewDidLoad() override;
    QpButton* closeButton() const { return m_close; }
    // Takes the introduction off the window; nothing else happens.
    void closeClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_page = nullptr;
    QpButton* m_close = nullptr;
};
