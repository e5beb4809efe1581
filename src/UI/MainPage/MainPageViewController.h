/*
 * Declares the home screen controller, which acts as data source and delegate for its own table,
 * for the function menu's collection view, for taps on advertisement blocks, for city choice and
 * for the edge-pan gesture. The table has two sections: section 0 holds the menu row, whose
 * collection view calls back through the collection-view methods, and section 1 holds the
 * advertisement blocks built from m_adList. Taps on carousel, block and menu entries end in
 * open(), which takes a QpHomeRoute. The three model lists and the offset table are the state that
 * these callbacks share.
 */
#pragma once
#include "QpADTypeViewTableViewCell.h"
#include "QpBaseViewController.h"
#include "QpCityChooseDelegate.h"
#include "QpCollectionViewDataSource.h"
#include "QpCollectionViewDelegate.h"
#include "QpGestureRecognizerDelegate.h"
#include "QpModelHomeAdItem.h"
#include "QpModelHomeFuncItem.h"
#include "QpModelHomeMiddleAdItem.h"
#include "QpModelRef.h"
#include "QpNotificationCenter.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include <QHash>
#include <QPointer>

#include "AdView.h"
class QpButton;
class QpLabel;
class QpRefreshNormalHeader;
class QpTableView;
struct QpHomeRoute;

// The home page, root of the first tab: its own top bar (city, search entry, messages with a badge),
// a carousel of top advertisements as the table header, the function menu (section 0) and one row
// per advertisement block (section 1). It starts the first login of the process, shows the first-run
// introduction once and offers to switch to the located city.
class MainPageViewController : public QpBaseViewController,
                               public QpTableViewDataSource,
                               public QpTableViewDelegate,
                               public QpCollectionViewDataSource,
                               public QpCollectionViewDelegate,
                               public QpGestureRecognizerDelegate,
                               public QpHomeAdvertTapDelegate,
                               public QpCityChooseDelegate {
    Q_OBJECT
public:
    // Settings key tied to the first-run introduction that showIntroduce presents.
    static inline const QString kIntroduceKey = QStringLiteral("isShowIntroduce");
    static inline const QString kUpgradeToast = QStringLiteral("请升级岚禾悦享，以体验该功能，获取更好的服务。");

    // Child widgets are built in viewDidLoad, so every widget accessor below returns nullptr
    // before the view has loaded.
    MainPageViewController();
    ~MainPageViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The widget accessors hand out the same pointers the controller keeps. Callers get no
    // separate copy.
    QpTableView* theTable() const { return m_table; }
    AdView* scroller() const { return m_scroller; }
    QpLabel* cityLable() const { return m_cityLabel; }
    QpLabel* searchPlacehoderLable() const { return m_searchLabel; }
    QpLabel* messageCountLable() const { return m_badge; }
    QpButton* cityBtn() const { return m_cityButton; }
    QpButton* searchBtn() const { return m_searchButton; }
    QpButton* messageBtn() const { return m_messageButton; }
    QpRefreshNormalHeader* refreshHeader() const { return m_header; }
    QpViewController* introduceVc() const { return m_introduce; }
    // The model lists come back as const references, so a caller sees later reloads of the same
    // list.
    const QList<QpModelRef<QpModelHomeAdItem>>& scrollListArray() const { return m_scrollList; }
    const QList<QpModelRef<QpModelHomeMiddleAdItem>>& aDListArray() const { return m_adList; }
    const QList<QpModelRef<QpModelHomeFuncItem>>& funcItemArray() const { return m_funcItems; }
    // Unlike the lists above, this returns the offset table by value.
    QHash<QString, qreal> contentOffsetDictionary() const { return m_offsets; }

    void requestScrollADList();
    void createTableHeaderView();
    void checkAvailableCity();
    void chooseCityClick();
    void messageClick();
    void searchClick();
    // Takes the advertisement by non-const reference, so handling a tap may change the model in
    // place.
    void scrollAdvClick(QpModelHomeAdItem& advert);

    // Row heights on a screen `width` wide.
    static qreal menuRowHeight(int count);

    void chooseCity(const QpModelCityItem& city) override;
    void advertTapped(QpADTypeViewTableViewCell* cell, int index) override;
    bool gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer* recognizer) override;

    // There are always exactly two sections: the menu row, then the advertisement blocks.
    int numberOfSectionsInTableView(QpTableView* tableView) override { return 2; }
    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    // Neither section has a header or footer, so rows sit directly against each other.
    qreal heightForHeaderInSection(QpTableView*, int) override { return 0; }
    qreal heightForFooterInSection(QpTableView*, int) override { return 0; }

    // These collection-view callbacks serve the menu row inside section 0, not a standalone
    // collection.
    int numberOfItemsInSection(QpCollectionView* collectionView, int section) override;
    QpCollectionViewCell* cellForItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;
    void scrollViewDidScroll(QpScrollView* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTopBar();
    void showIntroduce();
    // Acts on the route's kind: a screen with its inputs and stack, a web address, an upgrade
    // notice, or nothing.
    void open(const QpHomeRoute& route);
    void summaryReport();
    void observeNotifications();

    QpTableView* m_table = nullptr;
    QWidget* m_topBar = nullptr;
    QpLabel* m_cityLabel = nullptr;
    QpButton* m_cityButton = nullptr;
    QpButton* m_searchButton = nullptr;
    QpLabel* m_searchLabel = nullptr;
    QpButton* m_messageButton = nullptr;
    QpLabel* m_badge = nullptr;
    QpRefreshNormalHeader* m_header = nullptr;
    // Held as QPointer so the pointer reads null once the carousel or introduction is destroyed
    // elsewhere, rather than dangling.
    QPointer<AdView> m_scroller;
    QPointer<QpViewController> m_introduce;
    // Carousel entries; the table header's AdView is built from these.
    QList<QpModelRef<QpModelHomeAdItem>> m_scrollList;
    // One entry per row of section 1.
    QList<QpModelRef<QpModelHomeMiddleAdItem>> m_adList;
    // Entries shown by the menu row's collection view.
    QList<QpModelRef<QpModelHomeFuncItem>> m_funcItems;
    QHash<QString, qreal> m_offsets;
    // Observer tokens start at zero and hold the registrations made for push notifications.
    QpNotificationCenter::Token m_pushContentObserver = 0;
    QpNotificationCenter::Token m_pushLoginObserver = 0;
};
