#pragma once
#include "QpBaseViewController.h"

#include <QUrl>

class QpButton;
class QpWebView;

// The help centre ("帮助中心"): the help page of the settings file in a web view, with a "我的" button
// beside the back arrow that goes back to the profile.
class QpMineHelpViewController : public QpBaseViewController {
    Q_OBJECT
public:
    explicit QpMineHelpViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The help address as loaded: percent-escaped as UTF-8, the URL's own delimiters kept.
    static QUrl helpUrl();

    QpWebView* ibWebView() const { return m_webView; }
    QpButton* mineButton() const { return m_mine; }

private:
    QpWebView* m_webView = nullptr;
    QpButton* m_mine = nullptr;
};
