#include "QpOutsidePage.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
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
    browser->loadURL(address);
    return browser;
}
