#pragma once
#include <QString>

// One page of a paged tab view: its title and the storyboard scene of its screen.
class QpTabViewItem {
public:
    QpTabViewItem() = default;
    QpTabViewItem(const QString& title, const QString& storyboard, const QString& identifier)
        : pageTitile(title), filename(storyboard), storyBoardId(identifier) {}

    QString pageTitile;     // shown in the title strip
    QString filename;       // storyboard that holds the page's screen
    QString storyBoardId;   // identifier of the screen in that storyboard
};
