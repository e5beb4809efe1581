#pragma once
#include <QSize>
#include <QString>
#include <QUrl>
#include "QpWebViewDelegate.h"

class QWidget;

// One page of the web engine, as the web engine module makes it for a web view. The module alone
// links the engine; the application sees the page only through this interface.
class QpWebEnginePage {
public:
    // What the page asks of and tells the web view that shows it.
    class Host {
    public:
        virtual bool acceptNavigation(const QUrl& url, QpWebViewDelegate::NavigationType type, bool mainFrame) = 0;
        virtual void pageLoadStarted() = 0;
        virtual void pageLoadFinished(bool ok) = 0;
        virtual void pageTitleChanged(const QString& title) = 0;
        virtual void pageContentSizeChanged(const QSize& size) = 0;

    protected:
        ~Host() = default;
    };

    // The module's factory: makes the page and its view inside `parent`. The version is in the
    // name so that a module built against another form of this interface is not used.
    using Factory = QpWebEnginePage* (*)(QWidget* parent, Host* host);
    static constexpr const char* kModuleName = "qp_webengine";
    static constexpr const char* kFactorySymbol = "qp_webengine_create_page_v1";

    virtual ~QpWebEnginePage() = default;
    virtual QWidget* widget() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void setHtml(const QString& html, const QUrl& baseUrl) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual QSize contentSize() const = 0;
};
