// The screens the session asks for, opened on the current tab of the root frame.
#include "AppDelegate.h"
#include "FrameWorkViewController.h"
#include "QpNavigationController.h"
#include "QpRootFrame.h"
#include "QpScreenRegistry.h"
#include "QpViewController.h"

namespace {
const QString kLoginStoryboard = QStringLiteral("Login");
}

void AppDelegate::pushOnCurrentTab(QpViewController* controller) {
    FrameWorkViewController* frame = FrameWorkViewController::sharedInstance();
    QpNavigationController* nav = frame ? frame->getNavigationController() : nullptr;
    if (!controller) return;
    if (!nav) {
        delete controller;
        return;
    }
    nav->pushViewController(controller, true);
}

void AppDelegate::showSignIn(bool forceSetGesture, bool setGesture) {
    QpViewController* screen = QpScreenRegistry::instantiate(kLoginStoryboard, QStringLiteral("QpLoginSiginViewController"));
    if (screen && setGesture) screen->setProperty("needSetGestrue", forceSetGesture);
    pushOnCurrentTab(screen);
}

void AppDelegate::showGesture() {
    QpViewController* screen = QpScreenRegistry::instantiate(kLoginStoryboard, QStringLiteral("QpLoginGestureViewController"));
    if (screen) screen->setProperty("type", 1);
    pushOnCurrentTab(screen);
}

void AppDelegate::showHome() { QpRootFrame::toHomeTab(); }

void AppDelegate::showWaitingScreen() {
    if (QpViewController* early = launchController()) {
        setLaunchController(nullptr);
        pushOnCurrentTab(early);
    }
}
