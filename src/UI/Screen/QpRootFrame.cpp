/*
 * Holds the shared root frame in one function-local weak holder, finds the key window's root when
 * it is a frame, and sends the app to the home tab through whichever frame is current.
 */
#include "QpRootFrame.h"
#include "QpNavigationController.h"
#include "QpWeakDelegate.h"
#include "QpWindow.h"

namespace {
QpWeakDelegate<QpRootFrame>& shared() {
    static QpWeakDelegate<QpRootFrame> frame;
    return frame;
}
}

QpRootFrame* QpRootFrame::current() { return shared().get(); }

void QpRootFrame::setCurrent(QpRootFrame* frame) { shared().set(frame); }

QpRootFrame* QpRootFrame::windowRoot() {
    QpWindow* window = QpWindow::keyWindow();
    if (!window) return nullptr;
    return dynamic_cast<QpRootFrame*>(window->rootViewController());
}

void QpRootFrame::toHomeTab() {
    QpRootFrame* frame = current();
    if (!frame) return;
    // Popping comes before selecting tab 0, while getNavigationController still returns the old
    // tab's stack; in the other order the home tab's stack would be popped instead.
    if (QpNavigationController* nav = frame->getNavigationController()) nav->popToRootViewController(false);
    frame->tapTabMenu(0);
}
