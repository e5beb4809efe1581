#pragma once
#include "QpBaseViewController.h"

class QpWebView;

// The system-upgrade page, pushed on the launch page when the server answers 305 during launch.
class QpLaunchUnvailbleViewController : public QpBaseViewController {
    Q_OBJECT
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    QString url() const { return m_url; }
    QpWebView* ibWebView() const { return m_webView; }

private:
    QString m_url;   // nothing gives the page an address; it shows its title over an empty page
    QpWebView* m_webView = nullptr;
};
