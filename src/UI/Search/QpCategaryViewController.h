#pragma once
#include <QPointer>
#include "QpBaseViewController.h"
#include "QpCollectionViewDataSource.h"
#include "QpCollectionViewDelegate.h"
#include "QpModelProductCategoryItem.h"
#include "QpModelRef.h"
#include "QpProductCategoryDelegate.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QpButton;
class QpCollectionView;
class QpCollectionViewFlowLayout;
class QpTableView;

// The product categories in two panes: the first level on the left ("全部分类" first), their
// children on the right, one section per first-level category. A left tap scrolls the right pane to
// the section; scrolling the right pane by hand moves the left selection.
// Two modes: the category tab's root ("categrayNav" of "categrayStoryboard"; a choice pushes the
// product list with `productCategory`) and the chooser ("QpCategaryViewController" of the same
// storyboard, with `hideTabBar` true and `categoryReceiver` the screen that takes the choice; a choice
// is handed to it and the browser pops).
class QpCategaryViewController : public QpBaseViewController,
                                 public QpTableViewDataSource,
                                 public QpTableViewDelegate,
                                 public QpCollectionViewDataSource,
                                 public QpCollectionViewDelegate {
    Q_OBJECT
    Q_PROPERTY(bool hideTabBar READ isHideTabBar WRITE setHideTabBar)
    Q_PROPERTY(QpProductCategoryReceiver categoryReceiver READ categoryReceiver WRITE setCategoryReceiver)
public:
    static constexpr int kLeftRowHeight = 50;
    static constexpr int kHeaderHeight = 30;
    static constexpr qint64 kCacheMaxAgeSeconds = 3600;

    explicit QpCategaryViewController(QWidget* parent = nullptr);

    bool isHideTabBar() const { return m_hideTabBar; }
    void setHideTabBar(bool hide) { m_hideTabBar = hide; }
    QpProductCategoryReceiver categoryReceiver() const { return m_receiver; }
    void setCategoryReceiver(const QpProductCategoryReceiver& receiver) { m_receiver = receiver; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    QpTableView* categaryTable() const { return m_table; }
    QpCollectionView* categaryCollection() const { return m_collection; }
    QpCollectionViewFlowLayout* flowLayout() const { return m_layout; }
    int leftSelectedIndex() const { return m_leftSelectedIndex; }
    bool rightScrolling() const { return m_rightScrolling; }
    const QList<QpModelRef<QpModelProductCategoryItem>>& categories() const { return m_categories; }

    // Taps the header's all button of a right section (as a user would).
    void tapAllButton(int section);
    void handleSearchTap();

    // Left table.
    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView*, int) override { return 0; }
    qreal heightForFooterInSection(QpTableView*, int) override { return 0; }
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    // Right collection.
    int numberOfSectionsInCollectionView(QpCollectionView* collectionView) override;
    int numberOfItemsInSection(QpCollectionView* collectionView, int section) override;
    QpCollectionViewCell* cellForItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;
    QWidget* viewForSupplementaryElement(QpCollectionView* collectionView, SupplementaryKind kind,
                                         const QpIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;
    void scrollViewDidScroll(QpScrollView* scrollView) override;
    void scrollViewWillBeginDragging(QpScrollView* scrollView) override;
    void scrollViewDidEndScrollingAnimation(QpScrollView* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();
    void choose(const QpModelRef<QpModelProductCategoryItem>& category);
    void scrollToTopOfSection(int section, bool animated);
    QRectF frameForHeaderForSection(int section) const;
    qreal frameForAddContent() const;
    int countSection() const;
    void checkCacheAge();

    bool m_hideTabBar = false;
    QpProductCategoryReceiver m_receiver;
    QList<QpModelRef<QpModelProductCategoryItem>> m_categories;
    int m_leftSelectedIndex = 0;
    bool m_rightScrolling = false;
    QWidget* m_searchView = nullptr;
    QpButton* m_backBtn = nullptr;
    QpTableView* m_table = nullptr;
    QWidget* m_categaryView = nullptr;
    QpCollectionView* m_collection = nullptr;
    QpCollectionViewFlowLayout* m_layout = nullptr;
};
