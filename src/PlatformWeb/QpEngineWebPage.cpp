#include "QpEngineWebPage.h"
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
QpWebViewDelegate::NavigationType navigationType(QWebEnginePage::NavigationType type) {
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return QpWebViewDelegate::NavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted: return QpWebViewDelegate::NavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeReload: return QpWebViewDelegate::NavigationType::Reload;
    case QWebEnginePage::NavigationTypeBackForward: return QpWebViewDelegate::NavigationType::BackForward;
    default: return QpWebViewDelegate::NavigationType::Other;
    }
}

// The page that asks its host about every navigation and opens no new windows.
class NavigationPage : public QWebEnginePage {
public:
    NavigationPage(QObject* parent, QpWebEnginePage::Host* host) : QWebEnginePage(parent), m_host(host) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        return m_host->acceptNavigation(url, navigationType(type), isMainFrame);
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    QpWebEnginePage::Host* m_host;
};
}  // namespace

QpEngineWebPage::QpEngineWebPage(QWidget* parent, Host* host) {
    m_view = new QWebEngineView(parent);
    m_page = new NavigationPage(m_view, host);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    m_page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    m_view->setPage(m_page);
    QObject::connect(m_page, &QWebEnginePage::loadStarted, m_view, [host]() { host->pageLoadStarted(); });
    QObject::connect(m_page, &QWebEnginePage::loadFinished, m_view, [host](bool ok) { host->pageLoadFinished(ok); });
    QObject::connect(m_page, &QWebEnginePage::titleChanged, m_view,
                     [host](const QString& title) { host->pageTitleChanged(title); });
    QObject::connect(m_page, &QWebEnginePage::contentsSizeChanged, m_view,
                     [host](const QSizeF& size) { host->pageContentSizeChanged(size.toSize()); });
}

QpEngineWebPage::~QpEngineWebPage() {
    // The page goes first (it would otherwise report to a host being destroyed), then the view.
    m_view->setPage(nullptr);
    delete m_page;
    delete m_view;
}

QWidget* QpEngineWebPage::widget() const { return m_view; }
void QpEngineWebPage::load(const QUrl& url) { m_page->load(url); }
void QpEngineWebPage::setHtml(const QString& html, const QUrl& baseUrl) { m_page->setHtml(html, baseUrl); }
void QpEngineWebPage::reload() { m_page->triggerAction(QWebEnginePage::Reload); }
void QpEngineWebPage::stop() { m_page->triggerAction(QWebEnginePage::Stop); }
void QpEngineWebPage::back() { m_page->triggerAction(QWebEnginePage::Back); }
void QpEngineWebPage::forward() { m_page->triggerAction(QWebEnginePage::Forward); }
bool QpEngineWebPage::canGoBack() const { return m_page->history()->canGoBack(); }
bool QpEngineWebPage::canGoForward() const { return m_page->history()->canGoForward(); }
QUrl QpEngineWebPage::url() const { return m_page->url(); }
QString QpEngineWebPage::title() const { return m_page->title(); }
QSize QpEngineWebPage::contentSize() const { return m_page->contentsSize().toSize(); }

// The module's one entry point, looked up by name when the first web view is made.
extern "C" Q_DECL_EXPORT QpWebEnginePage* qp_webengine_create_page_v1(QWidget* parent, QpWebEnginePage::Host* host) {
    if (!parent || !host) return nullptr;
    return new QpEngineWebPage(parent, host);
}
