// The screens the session asks for, opened on the current tab of the root frame.
#include "AppDelegate.h"
#include "FrameWorkViewController.h"
#include "QpNavigationController.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include "QpViewController.h"

using namespace Qt::StringLiterals;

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

// The sign-in screen; `setGesture` says whether its gesture demand is given at all.
void AppDelegate::showSignIn(bool forceSetGesture, bool setGesture) {
    FrameWorkViewController* frame = FrameWorkViewController::sharedInstance();
    QVariantMap inputs;
    if (setGesture) inputs.insert(u"needSetGestrue"_s, forceSetGesture);
    QpPushScreen(frame ? frame->getNavigationController() : nullptr, QpScreens::LoginSignin, inputs);
}

// The unlock screen covers the whole window (tabs and scan button included) until it is dismissed.
void AppDelegate::showGesture() {
    FrameWorkViewController* frame = FrameWorkViewController::sharedInstance();
    QpViewController* gesture = QpMakeScreen(QpScreens::LoginGesture, {{u"type"_s, 1}});
    if (!gesture) return;
    if (!frame) {
        delete gesture;
        return;
    }
    frame->presentViewController(gesture, true);
}

void AppDelegate::showHome() { QpRootFrame::toHomeTab(); }

void AppDelegate::showWaitingScreen() {
    if (QpViewController* early = launchController()) {
        setLaunchController(nullptr);
        pushOnCurrentTab(early);
    }
}
