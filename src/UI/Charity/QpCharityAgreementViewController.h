#pragma once
#include "QpBaseViewController.h"

class QpWebView;

// "岚禾公益用户协议": the donation agreement as a web page (http or https only), with no automatic
// link detection.
class QpCharityAgreementViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString protocalUrl READ protocalUrl WRITE setProtocalUrl)
public:
    explicit QpCharityAgreementViewController(QWidget* parent = nullptr);

    QString protocalUrl() const { return m_protocalUrl; }
    void setProtocalUrl(const QString& url) { m_protocalUrl = url; }
    QpWebView* ibWebView() const { return m_webView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_protocalUrl;
    QpWebView* m_webView = nullptr;
};
