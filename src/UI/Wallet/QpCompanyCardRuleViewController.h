#pragma once
#include "QpBaseViewController.h"

class QpWebView;

// The usage rules ("使用说明") as a web page from the settings: `helpType` 0 (also when the opener sets
// nothing) the merchant vouchers' rules, 1 the company cards'; any other value loads nothing.
class QpCompanyCardRuleViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(int helpType READ helpType WRITE setHelpType)
public:
    QpCompanyCardRuleViewController();

    int helpType() const { return m_helpType; }
    void setHelpType(int type) { m_helpType = type; }
    QpWebView* ibWebView() const { return m_webView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    int m_helpType = 0;
    QpWebView* m_webView = nullptr;
};
