#pragma once
#include <QUrl>
#include <QWidget>
#include "QpWebViewDelegate.h"
#include "QpWeakDelegate.h"

class QWebEngineView;
class QWebEnginePage;

// A web page inside a screen. Only http and https pages load (and HTML given by the screen);
// any other address, typed or followed from a page, is refused and reported as a failure.
class QpWebView : public QWidget {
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

    QWebEngineView* engineView() const { return m_view; }
    QList<QUrl> refusedURLs() const { return m_refused; }

Q_SIGNALS:
    void loadStarted();
    void loadFinished(bool ok);
    void titleChanged(const QString& title);
    void contentSizeChanged(const QSize& size);

private:
    friend class QpWebViewPage;
    bool acceptNavigation(const QUrl& url, int type, bool mainFrame);
    QWebEngineView* m_view = nullptr;
    QWebEnginePage* m_page = nullptr;
    QpWeakDelegate<QpWebViewDelegate> m_delegate;
    int m_dataDetectors = 0;
    bool m_scalesToFit = false;
    bool m_loading = false;
    bool m_allowData = false;
    QList<QUrl> m_refused;
};
