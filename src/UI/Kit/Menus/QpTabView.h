#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "QpCollectionViewDataSource.h"
#include "QpCollectionViewDelegate.h"
#include "QpTabViewItem.h"

class QpCollectionView;
class QpViewController;

// Screens side by side under a strip of titles. The host sets the pages as contents and calls
// reload with itself as parent: each page's screen is made from its storyboard scene, configured
// by the create closure, made a child of the host and shown in the page strip; the first page is
// selected. A tap on a title selects its page. On page changes the page screens hear only
// viewWillAppear and viewWillDisappear.
class QpTabView : public QWidget, public QpCollectionViewDataSource, public QpCollectionViewDelegate {
    Q_OBJECT
public:
    using CreateBlock = std::function<void(int index, QpViewController* controller)>;
    static constexpr int kTitleHeight = 40;
    static constexpr int kTitleWidth = 100;

    explicit QpTabView(QWidget* parent = nullptr);
    ~QpTabView() override;

    QList<QpTabViewItem> contents() const { return m_contents; }
    void setContents(const QList<QpTabViewItem>& contents) { m_contents = contents; }
    int index() const { return m_index; }   // -1 while no page is selected
    bool fixSelector() const { return m_fixSelector; }
    void setFixSelector(bool fix);

    // Rebuilds every page from contents (the earlier page screens leave the parent and go).
    void reload(QpViewController* parent, CreateBlock create = {});
    void reloadTitle();
    // Selects a page; the flags say whether the title strip and the page strip scroll to it.
    // An index outside the pages is ignored.
    void setSelectedIndex(int index, bool scrollToSelector, bool scrollContainner);
    // As a tap on a title: the page strip scrolls, the title strip does not.
    void setIndex(int index);
    QpViewController* getControllerWithIndex(int index) const;   // null outside 0 .. count - 1
    QpViewController* getSelectedController() const;

    QpCollectionView* titleStrip() const { return m_titleStrip; }
    QpCollectionView* pageStrip() const { return m_pageStrip; }

    // Strips.
    int numberOfItemsInSection(QpCollectionView* collectionView, int section) override;
    QpCollectionViewCell* cellForItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(QpCollectionView* cv, const QpCollectionViewLayout* layout,
                                                 const QpIndexPath& indexPath) override;
    void scrollViewDidEndDragging(QpScrollView* scrollView, bool willDecelerate) override;

private:
    QpCollectionView* makeStrip();
    QList<QpTabViewItem> m_contents;
    QList<QPointer<QpViewController>> m_controllers;
    QPointer<QpViewController> m_parent;
    QWidget* m_shelf = nullptr;   // holds page screens that no cell shows
    QpCollectionView* m_titleStrip = nullptr;
    QpCollectionView* m_pageStrip = nullptr;
    int m_index = -1;
    bool m_fixSelector = false;
};
