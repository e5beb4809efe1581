#pragma once
#include <QRectF>
#include <QString>

class QWidget;

// The on-screen keyboard's notifications, posted through QpNotificationCenter with the user
// information keys below (the keyboard's end frame in window points, the animation in seconds).
class QpKeyboard {
public:
    static QString willShowNotification();      // "QpKeyboardWillShowNotification"
    static QString willHideNotification();      // "QpKeyboardWillHideNotification"
    static QString frameEndUserInfoKey();       // QRectF
    static QString animationDurationUserInfoKey();   // double, seconds

    static void postWillShow(const QRectF& endFrame, double durationSeconds = 0.25);
    static void postWillHide(const QRectF& endFrame = {}, double durationSeconds = 0.25);
    // Ends editing inside `view`: the text input holding the focus there gives it up.
    static void endEditing(QWidget* view);
};
