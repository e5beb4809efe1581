#pragma once
#include <QUrl>

class QpNavigationController;
class QpWebBrowserDelegate;
class QpWebBrowserViewController;

// Opens a page of an outside site in the in-app browser the way every screen shows one: dark tint,
// light bar, no action button, the page's title in the bar, pushed (animated) onto `navigation`, with
// the navigation bar and its back arrow shown and the tab bar hidden while it is on top.
// Only http and https addresses with a host open; for anything else nothing is pushed and nullptr
// comes back.
QpWebBrowserViewController* QpPushOutsidePage(QpNavigationController* navigation, const QUrl& address,
                                              QpWebBrowserDelegate* delegate = nullptr);
