#pragma once
#include <QString>

class QWidget;
class QpProgressHUD;

// The toast and the loading indicator of the whole process. At most one of each is shown at a time:
// a new toast replaces the one shown, and a new loading indicator the one shown. Main thread only.
class QpHud {
public:
    QpHud() = delete;

    // Shows the text over the view for 3 s (text only, in the smaller multi-line text, margin 10);
    // touches pass through it. A toast still shown disappears at once.
    static void toastMessage(const QString& message, QWidget* view);
    // Shows the activity wheel with the label over the view; it takes the touches over the view.
    static void showHudMessage(const QString& message, QWidget* view);
    // Removes the loading indicator at once; nothing happens when none is shown.
    static void hideHudMessage();

    // The indicators shown now (null when none), for the screens' tests.
    static QpProgressHUD* currentToast();
    static QpProgressHUD* currentHud();

    static constexpr int kToastMs = 3000;
};
