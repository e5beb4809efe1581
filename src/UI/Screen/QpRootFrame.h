#pragma once

class QpNavigationController;

// What the shared screen behaviour needs of the root frame (the tab frame that holds one navigation
// stack per tab). The frame implements this interface and records itself with setCurrent() when
// its view loads; screens reach it only through here.
class QpRootFrame {
public:
    virtual ~QpRootFrame() = default;

    // The navigation controller of the selected tab (null when there is none).
    virtual QpNavigationController* getNavigationController() const = 0;
    // Hides or shows the tab bar (it keeps its place and size).
    virtual void hideTabBar() = 0;
    virtual void showTabBar() = 0;
    // Selects a tab from code, as a tap on the tab bar's item would.
    virtual void tapTabMenu(int index) = 0;

    // The shared frame: the one that recorded itself last; null until one has, and once it is gone
    // (when the frame is a QObject).
    static QpRootFrame* current();
    static void setCurrent(QpRootFrame* frame);
    // The key window's root screen when that screen is a root frame, else null.
    static QpRootFrame* windowRoot();

    // Goes to the home tab: the selected tab's stack pops to its root without animation, then tab 0
    // is selected. Nothing happens without a shared frame.
    static void toHomeTab();
};
