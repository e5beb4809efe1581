#pragma once
#include <QUrl>
#include <QWidget>
#include <memory>
#include "QpWebEnginePage.h"
#include "QpWebViewDelegate.h"
#include "QpWeakDelegate.h"

class QLabel;

// A web page inside a screen. Only http and https pages load (and HTML given by the screen);
// any other address, typed or followed from a page, is refused and reported as a failure.
// The web engine lives in a module loaded when the first web view is made; where it cannot be
// loaded the view shows a short notice and reports every load as failed.
class QpWebView : public QWidget, private QpWebEnginePage::Host {
    Q_OBJECT
public:
    explicit QpWebView(QWidget* parent = nullptr);
    ~QpWebView() override;

    static bool isLoadableURL(const QUrl& url);

    bool loadRequest(const QUrl& url);   // false when the address is refused
    void loadHTMLString(const QString& html, const QUrl& baseUrl = {});
    void reload();
    void stopLoading();
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const { return m_loading; }
    QUrl url() const;
    QString title() const;
    QSize contentSize() const;   // the page's document size in points

    QpWebViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpWebViewDelegate* delegate) { m_delegate.set(delegate); }
    // Automatic marking of phone numbers, addresses and links (the engine marks none).
    int dataDetectorTypes() const { return m_dataDetectors; }
    void setDataDetectorTypes(int types) { m_dataDetectors = types; }
    bool scalesPageToFit() const { return m_scalesToFit; }
    void setScalesPageToFit(bool scales) { m_scalesToFit = scales; }

    bool hasEngine() const { return m_engine != nullptr; }
    QString engineError() const { return m_engineError; }   // why there is no engine
    QLabel* noticeLabel() const { return m_notice; }          // shown when there is no engine
    QList<QUrl> refusedURLs() const { return m_refused; }

Q_SIGNALS:
    void loadStarted();
    void loadFinished(bool ok);
    void titleChanged(const QString& title);
    void contentSizeChanged(const QSize& size);

private:
    bool acceptNavigation(const QUrl& url, QpWebViewDelegate::NavigationType type, bool mainFrame) override;
    void pageLoadStarted() override;
    void pageLoadFinished(bool ok) override;
    void pageTitleChanged(const QString& title) override;
    void pageContentSizeChanged(const QSize& size) override;
    void failWithoutEngine();

    std::unique_ptr<QpWebEnginePage> m_engine;
    QString m_engineError;
    QLabel* m_notice = nullptr;
    QUrl m_requested;   // the last address asked for, where there is no engine to hold it
    QpWeakDelegate<QpWebViewDelegate> m_delegate;
    int m_dataDetectors = 0;
    bool m_scalesToFit = false;
    bool m_loading = false;
    bool m_allowData = false;
    QList<QUrl> m_refused;
};
