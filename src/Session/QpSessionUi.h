#pragma once
#include "QpModelBase.h"
#include "QpModelRef.h"

#include <functional>

class QpWindow;

// What the session asks of the screens: the sign-in, gesture and home screens, the screen a push
// opened before the frame was ready, and the share sheet. The application delegate implements it
// and hands itself to its session; features reach it through QpSession::ui().
class QpSessionUi {
public:
    virtual ~QpSessionUi() = default;

    // The sign-in screen on the current tab; `setGesture` says whether its gesture demand
    // (`forceSetGesture`) is given at all.
    virtual void showSignIn(bool forceSetGesture, bool setGesture) = 0;
    // The gesture lock screen, asking for the stored gesture.
    virtual void showGesture() = 0;
    // The home tab.
    virtual void showHome() = 0;
    // Pushes the screen a push opened while the frame was not ready, if one waits.
    virtual void showWaitingScreen() = 0;
    // Opens the share sheet for a merchant, store detail, product detail or charity detail.
    virtual void shareInfo(const QpModelRef<QpModelBase>& info) = 0;
    // The address-list and version check: `quiet` false tells the user the outcome (an alert for a
    // newer version, else "当前已经是最新版本"); the completion (may be empty) hears whether the
    // application may go on. Nothing happens by default.
    virtual void checkUpdateAndService(bool quiet, std::function<void(bool)> complete) {}
    // A short line over the current screen that goes by itself (a toast).
    virtual void showNotice(const QString& text) = 0;
    // The application's window (null when there is none).
    virtual QpWindow* window() const = 0;
};
