#include "QpWebView.h"
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

// The page that runs every navigation past its web view first.
class QpWebViewPage : public QWebEnginePage {
public:
    QpWebViewPage(QpWebView* owner) : QWebEnginePage(owner), m_owner(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        return m_owner->acceptNavigation(url, int(type), isMainFrame);
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    QpWebView* m_owner;
};

QpWebView::QpWebView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    m_page = new QpWebViewPage(this);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    m_page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    m_view->setPage(m_page);
    layout->addWidget(m_view);
    connect(m_page, &QWebEnginePage::loadStarted, this, [this]() {
        m_loading = true;
        Q_EMIT loadStarted();
        if (auto* d = delegate()) d->webViewDidStartLoad(this);
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loading = false;
        Q_EMIT loadFinished(ok);
        if (auto* d = delegate()) {
            if (ok) d->webViewDidFinishLoad(this);
            else d->didFailLoadWithError(this, QStringLiteral("load failed"));
        }
    });
    connect(m_page, &QWebEnginePage::titleChanged, this, &QpWebView::titleChanged);
    connect(m_page, &QWebEnginePage::contentsSizeChanged, this,
            [this](const QSizeF& size) { Q_EMIT contentSizeChanged(size.toSize()); });
}

QpWebView::~QpWebView() {
    // The page must go before the profile it uses; the view does not own it.
    m_view->setPage(nullptr);
    delete m_page;
}

bool QpWebView::isLoadableURL(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool QpWebView::acceptNavigation(const QUrl& url, int type, bool mainFrame) {
    const QString scheme = url.scheme().toLower();
    bool allowed = isLoadableURL(url) || scheme == QLatin1String("about");
    if (scheme == QLatin1String("data") && m_allowData) allowed = true;
    if (!allowed) {
        m_refused.append(url);
        if (mainFrame)
            if (auto* d = delegate()) d->didFailLoadWithError(this, QStringLiteral("unsupported URL"));
        return false;
    }
    if (mainFrame && scheme != QLatin1String("data") && scheme != QLatin1String("about")) {
        if (auto* d = delegate()) {
            QpWebViewDelegate::NavigationType t = QpWebViewDelegate::NavigationType::Other;
            switch (QWebEnginePage::NavigationType(type)) {
            case QWebEnginePage::NavigationTypeLinkClicked: t = QpWebViewDelegate::NavigationType::LinkClicked; break;
            case QWebEnginePage::NavigationTypeFormSubmitted: t = QpWebViewDelegate::NavigationType::FormSubmitted; break;
            case QWebEnginePage::NavigationTypeReload: t = QpWebViewDelegate::NavigationType::Reload; break;
            case QWebEnginePage::NavigationTypeBackForward: t = QpWebViewDelegate::NavigationType::BackForward; break;
            default: break;
            }
            if (!d->shouldStartLoadWithRequest(this, url, t)) return false;
        }
    }
    return true;
}

bool QpWebView::loadRequest(const QUrl& url) {
    if (!isLoadableURL(url)) {
        m_refused.append(url);
        if (auto* d = delegate()) d->didFailLoadWithError(this, QStringLiteral("unsupported URL"));
        return false;
    }
    m_allowData = false;
    m_page->load(url);
    return true;
}

void QpWebView::loadHTMLString(const QString& html, const QUrl& baseUrl) {
    m_allowData = true;
    m_page->setHtml(html, isLoadableURL(baseUrl) ? baseUrl : QUrl());
}

void QpWebView::reload() { m_page->triggerAction(QWebEnginePage::Reload); }
void QpWebView::stopLoading() { m_page->triggerAction(QWebEnginePage::Stop); }
void QpWebView::goBack() { m_page->triggerAction(QWebEnginePage::Back); }
void QpWebView::goForward() { m_page->triggerAction(QWebEnginePage::Forward); }
bool QpWebView::canGoBack() const { return m_page->history()->canGoBack(); }
bool QpWebView::canGoForward() const { return m_page->history()->canGoForward(); }
QUrl QpWebView::url() const { return m_page->url(); }
QString QpWebView::title() const { return m_page->title(); }
QSize QpWebView::contentSize() const { return m_page->contentsSize().toSize(); }
