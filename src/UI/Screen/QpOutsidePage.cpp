#include "QpOutsidePage.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpRootFrame.h"
#include "QpWebBrowserViewController.h"
#include "QpWebView.h"

QpWebBrowserViewController* QpPushOutsidePage(QpNavigationController* navigation, const QUrl& address,
                                              QpWebBrowserDelegate* delegate) {
    if (!navigation || !QpWebView::isLoadableURL(address)) return nullptr;
    auto* browser = new QpWebBrowserViewController;
    browser->setTintColor(QpPalette::kTextDark);
    browser->setBarTintColor(QpSystemStyle::kBrowserBar);
    browser->setShowsActionButton(false);
    browser->setShowsPageTitleInNavigationBar(true);
    browser->setDelegate(delegate);
    navigation->pushViewController(browser, true);
    // Like every screen above a tab's root, the page shows without the tab bar (the tab's root shows
    // it again when the user comes back); the browser shows its own bar while it is on top.
    if (QpRootFrame* frame = QpRootFrame::windowRoot()) frame->hideTabBar();
    browser->loadURL(address);
    return browser;
}
