#include "QpWebView.h"
#include "QpModuleLoader.h"
#include "QpSystemStyle.h"
#include <QLabel>
#include <QOpenGLContext>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Makes the engine's page inside `parent`, loading the web engine module on first use.
QpWebEnginePage* createEnginePage(QWidget* parent, QpWebEnginePage::Host* host, QString* error) {
#if QT_CONFIG(opengl)
    // The engine draws through the application's shared OpenGL context, which exists only when
    // Qt::AA_ShareOpenGLContexts was set before the application was made (as main does). Loaded
    // late, the engine cannot set that up itself, and it fails hard without it.
    if (!QOpenGLContext::globalShareContext()) {
        if (error) *error = u"no shared OpenGL context (Qt::AA_ShareOpenGLContexts must be set before the application is made)"_s;
        return nullptr;
    }
#endif
    auto factory = reinterpret_cast<QpWebEnginePage::Factory>(QpModuleLoader::resolve(
        QString::fromLatin1(QpWebEnginePage::kModuleName), QpWebEnginePage::kFactorySymbol, error));
    if (!factory) return nullptr;
    QpWebEnginePage* page = factory(parent, host);
    if (!page && error) *error = u"the web engine module made no page"_s;
    return page;
}
}  // namespace

QpWebView::QpWebView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_engine.reset(createEnginePage(this, this, &m_engineError));
    if (m_engine) {
        layout->addWidget(m_engine->widget());
        return;
    }
    qWarning("QpWebView: no web engine: %s", qPrintable(m_engineError));
    m_notice = new QLabel(u"无法显示网页"_s, this);
    m_notice->setObjectName(u"qpWebViewNotice"_s);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    QPalette palette = m_notice->palette();
    palette.setColor(QPalette::WindowText, QpSystemStyle::kWebPlaceholderText);
    m_notice->setPalette(palette);
    layout->addWidget(m_notice);
}

QpWebView::~QpWebView() {
    // The engine's page and view go while this view can still hear from them.
    m_engine.reset();
}

bool QpWebView::isLoadableURL(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool QpWebView::acceptNavigation(const QUrl& url, QpWebViewDelegate::NavigationType type, bool mainFrame) {
    const QString scheme = url.scheme().toLower();
    bool allowed = isLoadableURL(url) || scheme == QLatin1String("about");
    if (scheme == QLatin1String("data") && m_allowData) allowed = true;
    if (!allowed) {
        m_refused.append(url);
        if (mainFrame)
            if (auto* d = delegate()) d->didFailLoadWithError(this, u"unsupported URL"_s);
        return false;
    }
    if (mainFrame && scheme != QLatin1String("data") && scheme != QLatin1String("about"))
        if (auto* d = delegate())
            if (!d->shouldStartLoadWithRequest(this, url, type)) return false;
    return true;
}

// A listener may close the screen, and the view with it: stop once it is gone.
void QpWebView::pageLoadStarted() {
    m_loading = true;
    QPointer<QpWebView> alive(this);
    Q_EMIT loadStarted();
    if (!alive) return;
    if (auto* d = delegate()) d->webViewDidStartLoad(this);
}

void QpWebView::pageLoadFinished(bool ok) {
    m_loading = false;
    QPointer<QpWebView> alive(this);
    Q_EMIT loadFinished(ok);
    if (!alive) return;
    if (auto* d = delegate()) {
        if (ok) d->webViewDidFinishLoad(this);
        else d->didFailLoadWithError(this, u"load failed"_s);
    }
}

void QpWebView::pageTitleChanged(const QString& title) { Q_EMIT titleChanged(title); }
void QpWebView::pageContentSizeChanged(const QSize& size) { Q_EMIT contentSizeChanged(size); }

// Without an engine a load starts and fails at once, after the caller has returned, as a page
// that cannot be reached would.
void QpWebView::failWithoutEngine() {
    QMetaObject::invokeMethod(this, [this]() {
        QPointer<QpWebView> alive(this);
        pageLoadStarted();
        if (alive) pageLoadFinished(false);
    }, Qt::QueuedConnection);
}

bool QpWebView::loadRequest(const QUrl& url) {
    if (!isLoadableURL(url)) {
        m_refused.append(url);
        if (auto* d = delegate()) d->didFailLoadWithError(this, u"unsupported URL"_s);
        return false;
    }
    m_allowData = false;
    m_requested = url;
    if (m_engine) m_engine->load(url);
    else failWithoutEngine();
    return true;
}

void QpWebView::loadHTMLString(const QString& html, const QUrl& baseUrl) {
    m_allowData = true;
    if (m_engine) m_engine->setHtml(html, isLoadableURL(baseUrl) ? baseUrl : QUrl());
    else failWithoutEngine();
}

void QpWebView::reload() {
    if (m_engine) m_engine->reload();
    else if (m_requested.isValid()) failWithoutEngine();
}

void QpWebView::stopLoading() {
    if (m_engine) m_engine->stop();
}

void QpWebView::goBack() {
    if (m_engine) m_engine->back();
}

void QpWebView::goForward() {
    if (m_engine) m_engine->forward();
}

bool QpWebView::canGoBack() const { return m_engine && m_engine->canGoBack(); }
bool QpWebView::canGoForward() const { return m_engine && m_engine->canGoForward(); }
QUrl QpWebView::url() const { return m_engine ? m_engine->url() : m_requested; }
QString QpWebView::title() const { return m_engine ? m_engine->title() : QString(); }
QSize QpWebView::contentSize() const { return m_engine ? m_engine->contentSize() : QSize(); }
