/*
 * Registers the system-upgrade page with the launch screens and builds it as a single borderless
 * web view. The view loads m_url only when it is set, and the page sets its title each time it
 * appears.
 */
#include "QpLaunchUnvailbleViewController.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpWebView.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpLaunchUnvailbleViewController, QpStoryboards::Launch);

void QpLaunchUnvailbleViewController::viewDidLoad() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new QpWebView(this);
    layout->addWidget(m_webView);
    // Percent-encodes the address but keeps the URL delimiters and '%', so spaces and non-ASCII
    // characters become escapes while separators and existing escapes stay as they are.
    if (!m_url.isEmpty()) m_webView->loadRequest(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(m_url, ":/?&=#%"))));
}

void QpLaunchUnvailbleViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"系统升级"_s);
}
