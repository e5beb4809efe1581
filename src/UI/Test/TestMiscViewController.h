#pragma once
#include <QPointer>
#include <memory>
#include "QpBaseViewController.h"

class QpButton;
class QpImageView;
class QpScrollView;
class QpZbarService;

// Developers' trial of shared widgets and of the API client: a scroll view with keyboard
// avoidance, the drawn pull-to-refresh header and a load-more footer, a web image with a
// placeholder, and buttons that start the scanner and post a request. Scene "TestNet" of the
// "Test" storyboard (also "TestMiscViewController").
class TestMiscViewController : public QpBaseViewController {
    Q_OBJECT
public:
    TestMiscViewController();
    ~TestMiscViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QpScrollView* ibS() const { return m_scroll; }
    QpImageView* ibImg() const { return m_image; }
    QpZbarService* zbar() const { return m_zbar.get(); }
    // The picture the image view loads: a fixed address on the file server.
    static QString testImageAddress();

    void zbarClick();
    void btnLogin();
    void btn1();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpButton* addButton(const QString& title, void (TestMiscViewController::*action)());
    QpScrollView* m_scroll = nullptr;   // children of the screen
    QpImageView* m_image = nullptr;
    std::unique_ptr<QpZbarService> m_zbar;
    QList<QpButton*> m_buttons;
};
