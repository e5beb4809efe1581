#pragma once
#include <QString>
#include <QUrl>

class QpWebView;

// What a web view asks of and tells its delegate; every operation is optional.
class QpWebViewDelegate {
public:
    enum class NavigationType { LinkClicked, FormSubmitted, Reload, BackForward, Other };
    virtual ~QpWebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(QpWebView* webView, const QUrl& url, NavigationType type) { return true; }
    virtual void webViewDidStartLoad(QpWebView* webView) {}
    virtual void webViewDidFinishLoad(QpWebView* webView) {}
    virtual void didFailLoadWithError(QpWebView* webView, const QString& error) {}
};
