#include "QpEngineWebPage.h"
#include "QpTouch.h"
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cmath>
#include <memory>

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

// Pointer handling as on a phone: a press that moves further than the drag threshold drags the page
// (it scrolls with the finger, no text is selected); a press released within it reaches the page as a
// tap. A drag that a scroll view around the page took (its moves never come here) is no tap either.
// The engine draws into a child of the view made once a page shows, so the filter follows the view's
// children.
class DragScroller : public QObject {
public:
    DragScroller(QWebEngineView* view, QWebEnginePage* page) : QObject(view), m_page(page) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
                child->installEventFilter(this);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return !m_replaying && watched != parent() && mouse(watched, static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    // Whether the event was taken here.
    bool mouse(QObject* target, QMouseEvent* event) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            if (event->button() != Qt::LeftButton) return false;
            // A second press (a double tap) starts afresh: the page sees presses and releases only.
            m_press.reset(new QMouseEvent(QEvent::MouseButtonPress, event->position(), event->scenePosition(),
                                          event->globalPosition(), event->button(), event->buttons(),
                                          event->modifiers(), event->pointingDevice()));
            m_last = event->position();
            m_dragging = false;
            return true;
        }
        if (!m_press) return false;
        if (event->type() == QEvent::MouseMove) {
            if (!(event->buttons() & Qt::LeftButton)) return false;
            if (!m_dragging && beyondThreshold(event)) m_dragging = true;
            if (m_dragging) {
                scrollBy(m_last - event->position());
                m_last = event->position();
            }
            return true;
        }
        if (event->button() != Qt::LeftButton) return false;
        const bool moved = beyondThreshold(event);
        const std::unique_ptr<QMouseEvent> press = std::move(m_press);
        if (m_dragging) {
            scrollBy(m_last - event->position());
            m_dragging = false;
            return true;
        }
        if (moved) return true;
        // A tap: the press held back goes first, then this release.
        QPointer<QObject> alive(target);
        m_replaying = true;
        QCoreApplication::sendEvent(target, press.get());
        m_replaying = false;
        return !alive;
    }

    bool beyondThreshold(const QMouseEvent* event) const {
        const QPointF delta = event->globalPosition() - m_press->globalPosition();
        return std::abs(delta.x()) > QpTouch::kDragThreshold || std::abs(delta.y()) > QpTouch::kDragThreshold;
    }

    void scrollBy(const QPointF& delta) {
        if (!m_page) return;
        const qreal zoom = m_page->zoomFactor() > 0 ? m_page->zoomFactor() : 1;
        const QPointF css = delta / zoom;
        if (css.isNull()) return;
        m_page->runJavaScript(QStringLiteral("window.scrollBy(%1, %2);").arg(css.x()).arg(css.y()),
                              QWebEngineScript::ApplicationWorld);
    }

    QPointer<QWebEnginePage> m_page;
    std::unique_ptr<QMouseEvent> m_press;   // the press held back until it is known to be a tap
    QPointF m_last;
    bool m_dragging = false;
    bool m_replaying = false;
};
}  // namespace

QpEngineWebPage::QpEngineWebPage(QWidget* parent, Host* host) {
    m_view = new QWebEngineView(parent);
    m_page = new NavigationPage(m_view, host);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    m_page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // No desktop scroll bars with arrow buttons: pages scroll by dragging, as on a phone.
    m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    m_view->setPage(m_page);
    new DragScroller(m_view, m_page);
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
