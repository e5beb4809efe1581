#pragma once
#include <QList>
#include <functional>
#include "QpViewController.h"

class QpPopoverController;

// The "more" menu of the navigation bar: a pop-over under an anchor with one row (image and white
// text) per item code. Choosing a row closes the menu and then hands its code to the closure.
// Codes: 0 "   首页", 1 "   分享", 3 "   明细", 4 "   说明"; other codes give an empty row that still
// reports its code.
class QpPopOverMenu : public QpViewController {
    Q_OBJECT
public:
    static constexpr int kWidth = 140;
    static constexpr int kRowHeight = 42;

    explicit QpPopOverMenu(QWidget* parent = nullptr);

    // Opens a new menu (the previous one, if still open, closes); nothing happens without an anchor.
    static void showMenuOn(QWidget* anchor, const QList<int>& items, std::function<void(int code)> block);
    // The pop-over of the last menu (null once it is gone).
    static QpPopoverController* currentPopover();

    static QString textForCode(int code);
    static QString imageForCode(int code);

    QList<int> items() const { return m_items; }

private:
    void build(const QList<int>& items, std::function<void(int)> block);
    QList<int> m_items;
};
